#include "access/reader/OleDate.h"

#include <gtest/gtest.h>

TEST(OleDate, DaysFrom1899ToIsoTextAlsoBeforeDayZero) {
    const std::pair<double, std::string> cases[] = {
        {0.0, "1899-12-30 00:00:00"},      {35250.0, "1996-07-04 00:00:00"},
        {2.5, "1900-01-01 12:00:00"},      {-1.25, "1899-12-29 06:00:00"}, // time counts forward
        {-36522.0, "1800-01-01 00:00:00"}, {-36521.75, "1800-01-02 18:00:00"},
        {35250.99999999, "1996-07-05 00:00:00"}, // rounding to the second carries into the day
        {1e10, ""}, {-1e10, ""},
    };
    for (const auto& [days, iso] : cases)
        EXPECT_EQ(ts::OleDateToIso(days), iso) << days;
}
