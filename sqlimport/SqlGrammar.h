#pragma once

#include <QString>
#include <QStringList>

namespace ts {

// The SQL grammar's rule lines, in node-kind order.
const QStringList& SqlGrammarLines();

// The characters of a bracketed name's body, opening and closing (character sets 0, 1, 2).
QString SqlNameBodyChars();
QString SqlNameOpenChars();
QString SqlNameCloseChars();

} // namespace ts
