#pragma once

#include "FormatSettings.h"

#include <QDateTime>
#include <QString>

namespace ts {

// Formats the date part of a date-time with a pattern: quoted text ("..." or '...') copied,
// "d"/"dd" day, "m"/"mm" month, "yy"/"yyyy" year, "ddddd" the short date, "/" the date
// separator; every other character copied.
QString FormatDateTime(const QString& pattern, const QDateTime& value,
                       const FormatSettings& settings = SystemFormatSettings());

} // namespace ts
