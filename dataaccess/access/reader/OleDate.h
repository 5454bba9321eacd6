#pragma once

#include <string>

namespace ts {

// An Access date/time (days since 1899-12-30, the time of day as the fraction's magnitude, also
// for negative days) as ISO-8601 text "YYYY-MM-DD HH:MM:SS"; empty when out of range.
std::string OleDateToIso(double value);

} // namespace ts
