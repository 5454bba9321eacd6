#include "QuickSearch.h"

namespace ts {

QuickSearchMatch FindQuickSearchMatch(const QStringList& items, const QString& typed,
                                      TQuickSearchMode mode) {
    const QString wanted = typed.toUpper();
    QuickSearchMatch best;
    if (wanted.isEmpty())
        return best;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items[i].toUpper();
        switch (mode) {
        case qsNone:
            if (item == wanted)
                return {i, 0};
            break;
        case qsInitial:
            if (item.startsWith(wanted))
                return {i, 0};
            break;
        case qsFull: {
            const int at = int(item.indexOf(wanted));
            if (at < 0)
                break;
            const bool better = best.index < 0 || at < best.position ||
                                (at == best.position && item.size() < items[best.index].size());
            if (better)
                best = {i, at};
            break;
        }
        }
    }
    return best;
}

bool IsWholeNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok && !text.trimmed().isEmpty() && text == text.trimmed();
}

} // namespace ts
