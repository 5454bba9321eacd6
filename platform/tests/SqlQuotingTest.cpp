#include "SqlQuoting.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(SqlQuoting, DelimitsNamesThatAreNotPlainIdentifiers) {
    struct Case { QString name; bool needs; };
    const Case cases[] = {
        {"Orders", false},         {"Order_Details2", false}, {"*", false},
        {"Order Details", true},   {"Unit-Price", true},      {"Qty\"x", true},
        {"a]b", true},             {"2ndQuarter", true},      {"", true},
        {QString::fromUtf8("Straße"), true}, {"dbo.Orders", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeedsDelimiters(c.name), c.needs) << c.name.toStdString();
}

TEST(SqlQuoting, DoublesTheClosingDelimiter) {
    struct Case { QString name, open, close, quoted; };
    const Case cases[] = {
        {"a]b", "[", "]", "[a]]b]"},
        {"Qty\"x", "\"", "\"", "\"Qty\"\"x\""},
        {"it`s", "`", "`", "`it``s`"},
        {"Unit Price", "", "", "Unit Price"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Delimited(c.name, c.open, c.close), c.quoted);
    EXPECT_EQ(QuoteSqliteName(u"a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(QuoteAccessName(u"a]b"), "[a]]b]");
    EXPECT_EQ(QuoteTextLiteral(u"it's"), "'it''s'");
}

TEST(SqlQuoting, FindsParameterReferencesOutsideLiterals) {
    struct Case { QString text; QStringList names; };
    const Case cases[] = {
        {"City = :City AND Country = :C", {"City", "C"}},
        {"x = :p+1", {"p"}},
        {"x = :p) OR y=:q,", {"p", "q"}},
        {"a = 'it\"s' AND b = :p", {"p"}},
        {"a = \"it's\" AND b = :p", {"p"}},
        {"a = 'x :p ''y'' :q' OR b = :r", {"r"}},
        {"t = #10:30:00# AND d = :day", {"day"}},
        {"v::text = :p", {"p"}},
        {"a = : AND b = :_x1", {"_x1"}},
        {"n = 'unclosed :p", {}},
        // A quoted name is taken without its quotes
        {"A = :\"my name\" AND B = :'x y'", {"my name", "x y"}},
        {"A = :`a b`) OR c = :d", {"a b", "d"}},
        {"A = :\"it\"\"s\"", {"it\"s"}},
        {"A = :\"unclosed", {}},
        {"A = :\"\" OR b = :p", {"p"}},
    };
    for (const auto& c : cases) {
        QStringList names;
        for (const ParamReference& r : FindParamReferences(c.text)) {
            names << r.name;
            const QString span = c.text.mid(r.start, r.end - r.start);
            const bool quoted =
                span.size() > 3 && span[1] == span.back() &&
                span.mid(2, span.size() - 3).replace(QString(2, span[1]), span[1]) == r.name;
            EXPECT_TRUE(span == u':' + r.name || quoted) << span.toStdString();
        }
        EXPECT_EQ(names, c.names) << c.text.toStdString();
    }
}
