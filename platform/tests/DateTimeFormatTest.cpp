#include "DateTimeFormat.h"
#include "Variant.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(DateTimeFormat, PatternsAndSettings) {
    const QDateTime d(QDate(2008, 12, 31), QTime(13, 45));
    struct Case { const char* pattern; const char* separator; const char* shortDate; const char* expected; };
    const Case cases[] = {
        {R"p("#"mm"/"dd"/"yyyy"#")p", "/", "dd/mm/yyyy", "#12/31/2008#"},
        {R"p('"'mm/dd/yyyy'"')p", "/", "dd/mm/yyyy", "\"12/31/2008\""},
        {R"p('"'mm/dd/yyyy'"')p", ".", "dd/mm/yyyy", "\"12.31.2008\""},
        {R"p("'"yyyy-mm-dd"'")p", ".", "dd/mm/yyyy", "'2008-12-31'"},
        {R"p("CAST('"ddddd"' AS DATETIME)")p", "/", "dd/mm/yyyy", "CAST('31/12/2008' AS DATETIME)"},
        {R"p("CAST('"ddddd"' AS DATETIME)")p", "-", "yyyy/mm/dd", "CAST('2008-12-31' AS DATETIME)"},
        {"d/m/yy", "/", "dd/mm/yyyy", "31/12/08"},
        {"", "/", "dd/mm/yyyy", ""},
    };
    for (const auto& c : cases) {
        const FormatSettings s{c.separator, c.shortDate, u'.'};
        EXPECT_EQ(FormatDateTime(c.pattern, d, s), c.expected) << c.pattern;
    }
}

TEST(Variant, NullIsApartFromUnassigned) {
    EXPECT_TRUE(VarIsUnassigned(QVariant()));
    EXPECT_FALSE(VarIsNull(QVariant()));
    EXPECT_TRUE(VarIsNull(NullVariant()));
    EXPECT_FALSE(VarIsUnassigned(NullVariant()));
    EXPECT_FALSE(VarIsNull(QVariant(QString())));
}

TEST(Variant, ToText) {
    const FormatSettings s;
    struct Case { QVariant v; const char* text; };
    const Case cases[] = {
        {QVariant(), ""},
        {NullVariant(), ""},
        {true, "True"},
        {5, "5"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {QString("Sm"), "Sm"},
        {QDateTime(QDate(2008, 12, 31), QTime(0, 0)), "31/12/2008"},
        {QDateTime(QDate(2008, 12, 31), QTime(8, 5, 3)), "31/12/2008 08:05:03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VarToStr(c.v, s), c.text) << c.text;
    EXPECT_EQ(VarToStr(2.5, FormatSettings{"/", "dd/mm/yyyy", u','}), "2,5");
}

TEST(Variant, ToDateTime) {
    const FormatSettings dayFirst;
    const FormatSettings monthFirst{"/", "mm/dd/yyyy", u'.'};
    const QDateTime expected(QDate(2008, 12, 31), QTime(0, 0));
    EXPECT_EQ(StrToDateTime("31/12/2008", dayFirst), expected);
    EXPECT_EQ(StrToDateTime("12/31/2008", monthFirst), expected);
    EXPECT_EQ(StrToDateTime("2008-12-31", monthFirst), expected);
    EXPECT_EQ(StrToDateTime("31/12/2008 10:30", dayFirst), QDateTime(QDate(2008, 12, 31), QTime(10, 30)));
    EXPECT_FALSE(StrToDateTime("12/31/2008", dayFirst));
    EXPECT_FALSE(StrToDateTime("yesterday", dayFirst));
    EXPECT_FALSE(VarToDateTime(NullVariant(), dayFirst));
    EXPECT_EQ(VarToDateTime(39813.0, dayFirst), expected) << "days since 1899-12-30";
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(QDate(2008, 12, 31), QTime(12, 0))), 39813.5);
    EXPECT_EQ(DaysToDateTime(-0.25), QDateTime(QDate(1899, 12, 29), QTime(18, 0)));
}
