#include "Conversions.h"
#include "Errors.h"

#include <gtest/gtest.h>

TEST(Conversions, WholeNumbersWithin32Bits) {
    EXPECT_EQ(StrToInt("2019"), 2019);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(StrToInt("2147483647"), INT32_MAX);
    for (const char* bad : {"", "+", "-", "2147483648", "12 ", "0x10", "1e3", "+-1", "١"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}

TEST(Conversions, SplittingLeavesTheRemainderWhole) {
    struct Case {
        std::string line, first, second, rest;
    };
    const Case cases[] = {
        {"S01#Ann Lee#2019", "S01", "Ann Lee", "2019"},
        {"S01#2019", "S01", "", "2019"},
        {"2019", "", "", "2019"},
        {"a#b#c#d", "a", "b", "c#d"},
        {"##", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string rest = c.line;
        EXPECT_EQ(TakeField(rest), c.first) << c.line;
        EXPECT_EQ(TakeField(rest), c.second) << c.line;
        EXPECT_EQ(rest, c.rest) << c.line;
    }
}
