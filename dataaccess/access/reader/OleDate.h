#pragma once

#include <string>

namespace ts {

// An Access date/time (days since 1899-12-30, the time of day as the fraction's magnitude, also
// for negative days) as ISO-8601 text "YYYY-MM-DD HH:MM:SS"; empty when out of range.
std::string OleDateToIso(double value);

// Days since 1970-01-01 as a proleptic Gregorian date.
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day);

} // namespace ts
