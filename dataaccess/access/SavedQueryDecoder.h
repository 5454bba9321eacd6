#pragma once

#include "core/SavedQuery.h"

#include <QByteArray>
#include <QList>

namespace ts {

// Reads a saved query from the rows of its definition, in any order; `catalogFlags` are the
// flags of its catalog entry. A definition that does not fit sets `error` and leaves `sql` empty.
SavedQuery DecodeSavedQuery(const QString& name, qint64 catalogFlags, QList<SavedQueryRow> rows);

// The saved queries in the loader's "Q" and "S" lines, catalog order. Throws EDatabaseError on
// lines of another form.
QList<SavedQuery> ParseSavedQueries(const QByteArray& loaderOutput);

} // namespace ts
