#include "TextCompare.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(TextCompare, FoldsOnlyAsciiLetters) {
    struct Case { QString a, b; bool same; };
    const Case cases[] = {
        {"MatSci", "MATSCI", true},
        {"abc", "abd", false},
        {QString::fromUtf8("Zoë"), QString::fromUtf8("ZOë"), true},
        {QString::fromUtf8("ë"), QString::fromUtf8("Ë"), false},
        {"ab", "abc", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(TextCompare, OrdersLikeFoldedText) {
    EXPECT_LT(CompareText(u"apple", u"BANANA"), 0);
    EXPECT_GT(CompareText(u"b", u"A"), 0);
    EXPECT_LT(CompareText(u"ab", u"ABC"), 0);
    EXPECT_EQ(AsciiUpperCase(u"MixEd-ß"), QString::fromUtf8("MIXED-ß"));
    EXPECT_EQ(AsciiLowerCase(u"MixEd"), "mixed");
}
