#include "SQLSyntaxConf.h"
#include "DateTimeFormat.h"
#include "Exception.h"

#include <gtest/gtest.h>

namespace {

std::string S(const QString& s) { return s.toStdString(); }

} // namespace

TEST(SyntaxConf, PresetRows) {
    const char* dq = "\"";
    struct Row {
        TatSQLSyntax syntax;
        const char *open, *close, *asField, *mask, *left, *right, *upper;
        bool caseSensitive, parentheses, sortInner, indexGroup, indexOrder;
        TatSQLJoinSyntax joins;
        const char *dateFormat, *rendered;
    };
    const Row rows[] = {
        {ssBdeLocal, dq, dq, "", "%", "LEFT JOIN", "RIGHT JOIN", "upper(%s)", true, true, false, false, false, alsFrom,
         R"x('"'mm/dd/yyyy'"')x", "\"12/31/2008\""},
        {ssAccess, "[", "]", "AS", "*", "LEFT JOIN", "RIGHT JOIN", "", false, true, true, false, false, alsFrom,
         R"x("#"mm"/"dd"/"yyyy"#")x", "#12/31/2008#"},
        {ssOracle, dq, dq, "", "%", "", "", "upper(%s)", true, true, false, false, false, alsWhere,
         R"x("TO_DATE('"dd/mm/yyyy"', 'DD/MM/YYYY')")x", "TO_DATE('31/12/2008', 'DD/MM/YYYY')"},
        {ssInterbase, dq, dq, "", "%", "LEFT JOIN", "RIGHT JOIN", "upper(%s)", true, true, false, false, false, alsFrom,
         R"x("CAST('"mm"/"dd"/"yyyy"' AS DATE)")x", "CAST('12/31/2008' AS DATE)"},
        {ssMSSQL, "[", "]", "AS", "%", "LEFT JOIN", "RIGHT JOIN", "", false, true, false, false, false, alsFrom,
         R"x("CONVERT(DATETIME, '"mm/dd/yyyy"', 101)")x", "CONVERT(DATETIME, '12/31/2008', 101)"},
        {ssDBISAM, dq, dq, "AS", "%", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "upper(%s)", true, true, false, false,
         false, alsFrom, R"x('"'yyyy-mm-dd'"')x", "\"2008-12-31\""},
        {ssMySQL, dq, dq, "AS", "%", "LEFT JOIN", "RIGHT JOIN", "", false, true, false, false, false, alsFrom,
         R"x("CAST('"yyyy"-"mm"-"dd"' AS DATETIME)")x", "CAST('2008-12-31' AS DATETIME)"},
        {ssNexus, dq, dq, "AS", "%", "LEFT JOIN", "RIGHT JOIN", "upper(%s)", true, false, false, false, false, alsFrom,
         R"x("CAST('"ddddd"' AS DATETIME)")x", "CAST('31/12/2008' AS DATETIME)"},
        {ssAccessADO, "[", "]", "AS", "%", "LEFT JOIN", "RIGHT JOIN", "", false, true, true, false, false, alsFrom,
         R"x("#"mm"/"dd"/"yyyy"#")x", "#12/31/2008#"},
        {ssDBISAM4, dq, dq, "AS", "%", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "upper(%s)", true, true, false, false,
         false, alsFrom, R"x("'"yyyy-mm-dd"'")x", "'2008-12-31'"},
        {ssFirebird, dq, dq, "", "%", "LEFT JOIN", "RIGHT JOIN", "upper(%s)", true, true, false, true, true, alsFrom,
         R"x("CAST('"mm"/"dd"/"yyyy"' AS DATE)")x", "CAST('12/31/2008' AS DATE)"},
        {ssPostgreSQL, dq, dq, "AS", "%", "LEFT JOIN", "RIGHT JOIN", "lower(%s)", true, true, false, false, false,
         alsFrom, R"x("DATE '"yyyy"-"mm"-"dd"'")x", "DATE '2008-12-31'"},
    };
    const ts::FormatSettings dayMonthYear;
    const QDateTime lastDay(QDate(2008, 12, 31), QTime(0, 0));
    for (const Row& r : rows) {
        TSQLSyntaxConf c;
        int changes = 0;
        c.SetOnChange([&changes](TSQLSyntaxConf&) { ++changes; });
        c.ApplySyntax(r.syntax);
        const std::string row = S(ts::enumnames::SQLSyntax()[r.syntax]);
        EXPECT_EQ(S(c.IDOpenDelim()), r.open) << row;
        EXPECT_EQ(S(c.IDCloseDelim()), r.close) << row;
        EXPECT_EQ(S(c.AsFieldOperator()), r.asField) << row;
        EXPECT_EQ(S(c.AsTableOperator()), "") << row;
        EXPECT_EQ(S(c.MaskChar()), r.mask) << row;
        EXPECT_EQ(S(c.InnerJoinStr()), "INNER JOIN") << row;
        EXPECT_EQ(S(c.LeftJoinStr()), r.left) << row;
        EXPECT_EQ(S(c.RightJoinStr()), r.right) << row;
        EXPECT_EQ(S(c.UpperFunction()), r.upper) << row;
        const TatNameRules names = r.syntax == ssPostgreSQL ? nrPostgreSQL
                                   : r.syntax == ssMySQL    ? nrMySQL
                                                            : nrPlain;
        EXPECT_EQ(c.NameRules(), names) << row;
        EXPECT_EQ(c.CaseSensitive(), r.caseSensitive) << row;
        EXPECT_EQ(c.ParentesisInJoins(), r.parentheses) << row;
        EXPECT_EQ(c.SortInnerJoins(), r.sortInner) << row;
        EXPECT_EQ(c.IndexInGroupBy(), r.indexGroup) << row;
        EXPECT_EQ(c.IndexInOrderBy(), r.indexOrder) << row;
        EXPECT_EQ(c.JoinSyntax(), r.joins) << row;
        EXPECT_EQ(S(c.DateFormat()), r.dateFormat) << row;
        EXPECT_EQ(S(ts::FormatDateTime(c.DateFormat(), lastDay, dayMonthYear)), r.rendered) << row;
        EXPECT_EQ(changes, 0) << "presets load silently: " << row;
    }
}

TEST(SyntaxConf, CustomLeavesEverythingAsItIs) {
    TSQLSyntaxConf c;
    c.SetIDOpenDelim("<");
    c.ApplySyntax(ssCustom);
    EXPECT_EQ(S(c.IDOpenDelim()), "<");
    EXPECT_EQ(S(c.DateFormat()), "");
    EXPECT_EQ(c.JoinSyntax(), alsFrom);
}

TEST(SyntaxConf, OnChangeOnlyOnARealChange) {
    TSQLSyntaxConf c;
    c.ApplySyntax(ssAccess);
    int changes = 0;
    c.SetOnChange([&changes](TSQLSyntaxConf&) { ++changes; });
    c.SetMaskChar("*");
    c.SetIDOpenDelim("[");
    c.SetSortInnerJoins(true);
    EXPECT_EQ(changes, 0);
    c.SetIDOpenDelim("(");
    c.SetJoinSyntax(alsWhere);
    c.SetUpperFunction("UPPER(%s)");
    EXPECT_EQ(changes, 3);

    TSQLSyntaxConf other;
    c.Assign(other);
    EXPECT_EQ(changes, 3) << "Assign is silent";
    EXPECT_EQ(S(c.IDOpenDelim()), "");
}
