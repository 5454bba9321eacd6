#pragma once

#include "core/IsoDateText.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace ts {

// Dates as Access reads them in #...# literals and CDate: "7/4/1996", "1996-07-04", "4-Jul-1996",
// "July 4, 1996", each with an optional time "10:30[:15] [AM|PM]", or a time alone (on
// 1899-12-30). Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
std::optional<QDateTime> ParseAccessDate(QStringView text);

} // namespace ts
