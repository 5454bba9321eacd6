#pragma once

#include <QDateTime>
#include <QString>

namespace ts {

// Format() of Access for the usual patterns: named formats ("Short Date", "Currency",
// "Percent", ...), date patterns (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM q
// w y, "literal", \c) and number patterns (0 # . , % with up to four ';' sections).
QString FormatDate(const QDateTime& value, const QString& pattern);
QString FormatNumber(double value, const QString& pattern);

} // namespace ts
