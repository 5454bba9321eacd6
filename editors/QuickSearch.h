#pragma once

#include <QString>
#include <QStringList>

enum TQuickSearchMode { qsNone, qsInitial, qsFull };

namespace ts {

struct QuickSearchMatch {
    int index = -1;    // the matching item, -1 for none
    int position = -1; // where the typed text starts in that item (from 0)
};

// The item that typed text selects. qsNone wants an item equal to the text, qsInitial one that
// begins with it, qsFull the one where it occurs earliest (then the shorter, then the earlier
// item). Letter case is ignored.
QuickSearchMatch FindQuickSearchMatch(const QStringList& items, const QString& typed,
                                      TQuickSearchMode mode);

// An optional sign and decimal digits that fit an int.
bool IsWholeNumber(const QString& text);

} // namespace ts
