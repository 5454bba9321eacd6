#include "access/reader/OleDate.h"

#include <cmath>
#include <cstdio>

namespace ts {
namespace {

constexpr long long kDaysFrom1970To18991230 = -25569;
constexpr double kMaxDays = 2958465.0; // 9999-12-31
constexpr double kMinDays = -657434.0; // 0100-01-01

} // namespace

// H. Hinnant's civil_from_days.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

std::string OleDateToIso(double value) {
    if (!std::isfinite(value) || value < kMinDays || value > kMaxDays + 1)
        return {};
    const double wholeDays = std::trunc(value);
    long long days = static_cast<long long>(wholeDays);
    long long seconds = std::llround(std::fabs(value - wholeDays) * 86400.0);
    if (seconds >= 86400) { // rounding carried into the next day; time runs forward also for
        seconds -= 86400;       // negative days
        ++days;
    }
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days + kDaysFrom1970To18991230, y, m, d);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace ts
