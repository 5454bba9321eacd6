#include "ModelBuilder.h"
#include "WorkedExamples.h"

#include "MetaSQLException.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// Expected texts are written with "\n"; statements end every line with CR LF.
std::string Crlf(const char* text) { return S(QString(text).replace("\n", "\r\n")); }

struct Example {
    const char* name;
    std::function<void(TatMetaSQL&)> build;
    TatSQLSyntax syntax;
    const char* expected;
};

} // namespace

TEST(Generator, WorkedExamples) {
    const auto mssqlSorted = [](TatMetaSQL& q) {
        FourTables(q);
        q.SyntaxConf().ApplySyntax(ssMSSQL);
        q.SyntaxConf().SetSortInnerJoins(true);
    };
    const Example examples[] = {
        {"example 1, MSSQL", CustomersAndOrders, ssMSSQL, R"(SELECT
   C.Name AS Name,
   SUM(O.Amount) AS Total
FROM
   (Customers  C LEFT JOIN Orders  O
   ON (C.ID = O.CustomerID
))
WHERE
   C.Name LIKE 'Sm%'

GROUP BY
   C.Name
ORDER BY
   SUM(O.Amount) DESC
)"},
        {"example 1, Oracle", CustomersAndOrders, ssOracle, R"(SELECT
   C.Name  Name,
   SUM(O.Amount)  Total
FROM
   Customers  C,
   Orders  O
WHERE
   C.ID = O.CustomerID(+)

    AND upper(C.Name) LIKE upper('Sm%')

GROUP BY
   C.Name
ORDER BY
   SUM(O.Amount) DESC
)"},
        {"example 1, Firebird positions", CustomersAndOrders, ssFirebird, R"(SELECT
   C.Name  Name,
   SUM(O.Amount)  Total
FROM
   (Customers  C LEFT JOIN Orders  O
   ON (C.ID = O.CustomerID
))
WHERE
   upper(C.Name) LIKE upper('Sm%')

GROUP BY
   1
ORDER BY
   2 DESC
)"},
        {"example 2, MSSQL", FourTables, ssMSSQL, R"(SELECT
   C.Name AS Name,
   I.Qty AS Qty
FROM
   ((Customers  C LEFT JOIN Orders  O
   ON (C.ID = O.CustomerID
))
   INNER JOIN [Order Items]  I
   ON (O.ID = I.OrderID
)),
   Regions  R
)"},
        {"example 2, MSSQL with sorted joins", mssqlSorted, ssCustom, R"(SELECT
   C.Name AS Name,
   I.Qty AS Qty
FROM
   (Customers  C LEFT JOIN
   (Orders  O INNER JOIN [Order Items]  I
   ON (O.ID = I.OrderID
))
   ON (C.ID = O.CustomerID
)),
   Regions  R
)"},
        {"example 2, Oracle", FourTables, ssOracle, R"(SELECT
   C.Name  Name,
   I.Qty  Qty
FROM
   Customers  C,
   Orders  O,
   "Order Items"  I,
   Regions  R
WHERE
   C.ID = O.CustomerID(+)

    AND O.ID = I.OrderID

    AND 0=0
)"},
    };
    for (const Example& e : examples) {
        TatMetaSQL q;
        q.SetSQLSyntax(e.syntax);
        e.build(q);
        EXPECT_EQ(S(q.SQL()), Crlf(e.expected)) << e.name;
    }
}

TEST(Generator, SelectPositionsAndSortedJoinsStayInTheModel) {
    TatMetaSQL q;
    q.SetSQLSyntax(ssAccessADO);
    FourTables(q);
    q.SQL();
    EXPECT_EQ(q.SQLFields()[0].SelectPosition(), 1);
    EXPECT_EQ(q.SQLFields()[1].SelectPosition(), 2);
    EXPECT_EQ(q.SQLFields()[2].SelectPosition(), 0);
    EXPECT_EQ(q.TableJoins()[0].LinkType(), altInnerJoin) << "the inner join moved first";
    EXPECT_EQ(S(q.TableJoins()[1].PrimaryTableAlias()), "C");
}

TEST(Generator, DialectPresetIsReloadedOnEveryStatement) {
    TatMetaSQL q;
    q.SetSQLSyntax(ssAccess);
    AddTable(q, "Customers", "C");
    AddField(q, "Name", "C", "Name");
    AddCondition(q.Conditions(), ctValueCompare, "Name", "", "A*");
    q.SyntaxConf().SetMaskChar("%");
    EXPECT_TRUE(q.SQL().contains("C.Name LIKE 'A*'"));
    EXPECT_EQ(S(q.SyntaxConf().MaskChar()), "*");
}

TEST(Generator, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(TatMetaSQL&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"no usable active field gives *",
         [](TatMetaSQL& q) {
             AddTable(q, "Orders", "Orders");
             AddField(q, "X", "Orders", "X").SetActive(false);
             AddField(q, "Y", "Gone", "Y");
         },
         "SELECT\n   *\nFROM\n   Orders  Orders\n"},
        {"one table reads its alias into the field",
         [](TatMetaSQL& q) {
             AddTable(q, "Orders");
             AddField(q, "", "", "X");
         },
         "SELECT\n   Orders.X\nFROM\n   Orders  Orders\n"},
        {"names with blanks are delimited",
         [](TatMetaSQL& q) {
             AddTable(q, "Order Items", "my alias");
             AddTable(q, "dbo.Order Items", "D");
             AddField(q, "Unit price", "my alias", "Unit Price");
             AddField(q, "Star", "D", "*");
         },
         "SELECT\n   [my alias].[Unit Price] AS [Unit price],\n   D.* AS Star\nFROM\n"
         "   [Order Items]  [my alias],\n   dbo.[Order Items]  D\n"},
        {"unlinked tables are fine without joins, with joins in WHERE mode",
         [](TatMetaSQL& q) {
             q.SyntaxConf().SetJoinSyntax(alsWhere);
             for (const char* t : {"A", "B", "C", "D"})
                 AddTable(q, t);
             for (const char* f : {"a", "b", "c", "d"})
                 AddField(q, f, QString(f).toUpper(), "K", ts::ftInteger).SetActive(false);
             AddJoin(q, "A", "B", altInnerJoin, "a", "b");
             AddJoin(q, "C", "D", altInnerJoin, "c", "d");
         },
         "SELECT\n   *\nFROM\n   A  A,\n   B  B,\n   C  C,\n   D  D\nWHERE\n   A.K = B.K\n\n"
         "    AND C.K = D.K\n\n    AND 0=0\n"},
        {"custom filter after one condition",
         [](TatMetaSQL& q) {
             AddTable(q, "T");
             AddField(q, "X", "", "X", ts::ftInteger);
             AddCondition(q.Conditions(), ctValueCompare, "X", "<", 9);
             q.SetCustomFilter("X > 0");
         },
         "SELECT\n   T.X AS X\nFROM\n   T  T\nWHERE\n   T.X < 9\n\n    AND \n   (X > 0)\n"},
        {"custom filter after two OR conditions is parenthesised",
         [](TatMetaSQL& q) {
             AddTable(q, "T");
             AddField(q, "X", "", "X", ts::ftInteger);
             AddCondition(q.Conditions(), ctValueCompare, "X", "<", 9);
             AddCondition(q.Conditions(), ctValueCompare, "X", ">", 20);
             q.SetConditionsLogicalOper(lgOr);
             q.SetCustomFilter("X <> 5");
             q.SetDistinct(true);
         },
         "SELECT DISTINCT\n   T.X AS X\nFROM\n   T  T\nWHERE\n   (\nT.X < 9\nOR\nT.X > 20\n)\n\n"
         "    AND \n   (X <> 5)\n"},
        {"an order field twice keeps its first direction",
         [](TatMetaSQL& q) {
             AddTable(q, "T");
             AddField(q, "X", "", "X");
             AddField(q, "Y", "", "Y").SetActive(false);
             q.OrderFields().Add().SetFieldAlias("X");
             q.OrderFields().Add().SetFieldAlias("x");
             q.OrderFields()[1].SetSortType(ortDescending);
             q.OrderFields().Add().SetFieldAlias("Y");
             q.OrderFields().Add().SetFieldAlias("missing");
             q.GroupFields().Add().SetFieldAlias("X");
             q.GroupFields().Add().SetFieldAlias("X");
         },
         "SELECT\n   T.X AS X\nFROM\n   T  T\nGROUP BY\n   T.X,\n   T.X\nORDER BY\n   T.X,\n   T.Y\n"},
        {"an empty handler text leaves the alias part",
         [](TatMetaSQL& q) {
             AddTable(q, "T");
             AddField(q, "X", "", "X");
             AddField(q, "", "", "Y");
             q.SetOnGetFieldExpression([](QObject*, TatSqlField*, QString& e) { e.clear(); });
         },
         "SELECT\n    AS X,\n   \nFROM\n   T  T\n"},
        {"a table joined to itself is left out of the joins",
         [](TatMetaSQL& q) {
             AddTable(q, "T");
             AddTable(q, "U");
             AddField(q, "a", "T", "A");
             AddJoin(q, "T", "t", altInnerJoin, "a", "a");
         },
         "SELECT\n   T.A AS a\nFROM\n   T  T,\n   U  U\n"},
        {"two tables written alike are not joined to each other",
         [](TatMetaSQL& q) {
             AddTable(q, "C");
             AddTable(q, "T", "s.x");
             AddTable(q, "T", "t.x");
             AddField(q, "c", "C", "K", ts::ftInteger);
             AddField(q, "s", "s.x", "K", ts::ftInteger);
             AddField(q, "t", "t.x", "K", ts::ftInteger);
             AddJoin(q, "C", "s.x", altInnerJoin, "c", "s");
             AddJoin(q, "s.x", "t.x", altInnerJoin, "s", "t");
         },
         "SELECT\n   C.K AS c,\n   x.K AS s,\n   x.K AS t\nFROM\n   (C  C INNER JOIN T  x\n"
         "   ON (C.K = x.K\n))\n"},
    };
    for (const Case& c : cases) {
        TatMetaSQL q;
        q.SetSQLSyntax(ssCustom);
        q.SyntaxConf().Assign(TSQLSyntaxConf());
        q.SyntaxConf().ApplySyntax(ssMSSQL);
        c.build(q);
        EXPECT_EQ(S(q.SQL()), Crlf(c.expected)) << c.name;
    }
}

TEST(Generator, IndexedListsWriteInactiveFieldsAsExpressions) {
    TatMetaSQL q;
    q.SetSQLSyntax(ssFirebird);
    AddTable(q, "T");
    AddField(q, "X", "", "X");
    AddField(q, "Y", "", "Y").SetActive(false);
    q.GroupFields().Add().SetFieldAlias("Y");
    q.OrderFields().Add().SetFieldAlias("Y");
    q.OrderFields().Add().SetFieldAlias("X");
    EXPECT_EQ(S(q.SQL()), Crlf("SELECT\n   T.X  X\nFROM\n   T  T\nGROUP BY\n   T.Y\nORDER BY\n"
                               "   T.Y,\n   1\n"));
}

TEST(Generator, NoActiveTableGivesNothing) {
    TatMetaSQL q;
    AddTable(q, "T").SetActive(false);
    AddField(q, "X", "T", "X");
    AddCondition(q.Conditions(), ctTrueExpr);
    EXPECT_EQ(S(q.SQL()), "");
}

TEST(Generator, JoinErrors) {
    struct Case {
        const char* name;
        std::function<void(TatMetaSQL&)> build;
        const char* message; // empty: no error
    };
    const auto twoTables = [](TatMetaSQL& q) {
        for (const char* t : {"A", "B"})
            AddTable(q, t);
        AddField(q, "a", "A", "K", ts::ftInteger);
        AddField(q, "b", "B", "K", ts::ftInteger);
    };
    const Case cases[] = {
        {"two separate trees",
         [](TatMetaSQL& q) {
             for (const char* t : {"A", "B", "C", "D"})
                 AddTable(q, t);
             AddJoin(q, "A", "B", altInnerJoin, "x", "y");
             AddJoin(q, "C", "D", altInnerJoin, "x", "y");
         },
         "One or more tables not linked"},
        {"same sides, other link",
         [&](TatMetaSQL& q) {
             twoTables(q);
             AddJoin(q, "A", "B", altLeftJoin, "a", "b");
             AddJoin(q, "A", "B", altInnerJoin, "a", "b");
         },
         "AmbiguosError"},
        {"swapped sides, same outer link",
         [&](TatMetaSQL& q) {
             twoTables(q);
             AddJoin(q, "A", "B", altLeftJoin, "a", "b");
             AddJoin(q, "B", "A", altLeftJoin, "b", "a");
         },
         "AmbiguosError"},
        {"swapped sides, opposite outer link", [&](TatMetaSQL& q) {
             twoTables(q);
             AddJoin(q, "A", "B", altLeftJoin, "a", "b");
             AddJoin(q, "B", "A", altRightJoin, "b", "a");
         }, ""},
    };
    for (const Case& c : cases) {
        TatMetaSQL q;
        q.SetSQLSyntax(ssMSSQL);
        c.build(q);
        try {
            q.SQL();
            EXPECT_STREQ(c.message, "") << c.name;
        } catch (const EMetaSQLException& e) {
            EXPECT_EQ(S(e.Message()), c.message) << c.name;
            EXPECT_EQ(S(e.ClassName()), "EMetaSQLException");
        }
    }
}

TEST(Generator, ConditionsOfTwoJoinsOnOneNode) {
    TatMetaSQL q;
    q.SetSQLSyntax(ssMSSQL);
    AddTable(q, "A");
    AddTable(q, "B");
    AddField(q, "a", "A", "K", ts::ftInteger);
    AddField(q, "b", "B", "K", ts::ftInteger);
    AddJoin(q, "A", "B", altLeftJoin, "a", "b");
    TatSQLJoin& second = AddJoin(q, "B", "A", altRightJoin, "b", "a");
    AddCondition(second.JoinConditions(), ctValueCompare, "b", ">", 1);
    second.SetJoinConditionsLogicalOper(lgOr);
    EXPECT_EQ(S(q.SQL()), Crlf("SELECT\n   A.K AS a,\n   B.K AS b\nFROM\n   (A  A LEFT JOIN B  B\n"
                               "   ON (A.K = B.K\n\n    AND (\nB.K = A.K\nOR\nB.K > 1\n)\n))\n"));
}

TEST(Generator, Quoting) {
    struct Case { const char* name; const char* field; const char* alias; const char* plain; };
    const Case cases[] = {
        {"Orders", "Orders", "Orders", "Orders"},
        {"*", "*", "*", "*"},
        {"Order Items", "[Order Items]", "[Order Items]", "[Order Items]"},
        {"dbo.Order Items", "dbo.[Order Items]", "[Order Items]", "[dbo.Order Items]"},
        {"my-table", "[my-table]", "[my-table]", "[my-table]"},
        {"a]b c", "[a]]b c]", "[a]]b c]", "[a]]b c]"},
        {"Qty\"x", "[Qty\"x]", "[Qty\"x]", "[Qty\"x]"},
        {"2ndQuarter", "[2ndQuarter]", "[2ndQuarter]", "[2ndQuarter]"},
        {"Straße", "[Straße]", "[Straße]", "[Straße]"},
        {"Orders.Unit-Price", "Orders.[Unit-Price]", "[Unit-Price]", "[Orders.Unit-Price]"},
        // A dot alone is no reason to delimit; an alias drops up to and including the first dot,
        // a field name quotes what follows the first dot as one name.
        {"dbo.Orders", "dbo.Orders", "Orders", "dbo.Orders"},
        {"x.y", "x.y", "y", "x.y"},
        {"a.b.c d", "a.[b.c d]", "[b.c d]", "[a.b.c d]"},
        {"a.b.c", "a.b.c", "b.c", "a.b.c"},
    };
    TatMetaSQL q;
    q.SetSQLSyntax(ssMSSQL);
    for (const Case& c : cases) {
        EXPECT_EQ(S(q.QuoteFieldName(c.name)), c.field) << c.name;
        EXPECT_EQ(S(q.QuoteAlias(c.name)), c.alias) << c.name;
        EXPECT_EQ(S(q.QuoteName(c.name)), c.plain) << c.name;
    }
}

// The server dialects also delimit the names their servers would misread: reserved words, and
// under PostgreSQL, which folds other names to lower case, any name with a capital letter.
TEST(Generator, QuotingForTheServers) {
    struct Case { TatSQLSyntax syntax; const char* name; const char* qualified; const char* alias; };
    const Case cases[] = {
        {ssPostgreSQL, "orders", "orders", "orders"},
        {ssPostgreSQL, "order_items2", "order_items2", "order_items2"},
        {ssPostgreSQL, "Orders", R"("Orders")", R"("Orders")"},
        {ssPostgreSQL, "sales.orders", "sales.orders", "orders"},
        {ssPostgreSQL, "Sales.MixedCase", R"("Sales"."MixedCase")", R"("MixedCase")"},
        {ssPostgreSQL, "sales.order items", R"(sales."order items")", R"("order items")"},
        {ssPostgreSQL, "order", R"("order")", R"("order")"},
        {ssPostgreSQL, "t.User", R"(t."User")", R"("User")"},
        {ssPostgreSQL, "left.name", R"("left".name)", "name"},
        {ssPostgreSQL, "a\"b", R"("a""b")", R"("a""b")"},
        {ssPostgreSQL, "*", "*", "*"},
        {ssMySQL, "Orders", "Orders", "Orders"},
        {ssMySQL, "Sales.Orders", "Sales.Orders", "Orders"},
        {ssMySQL, "Key", R"("Key")", R"("Key")"},
        {ssMySQL, "t.interval", R"(t."interval")", R"("interval")"},
        {ssMySQL, "user", "user", "user"},
        {ssPostgreSQL, "a.b.C d", R"(a.b."C d")", R"("b.C d")"},
        {ssPostgreSQL, "s.t.c", "s.t.c", "t.c"},
    };
    for (const Case& c : cases) {
        TatMetaSQL q;
        q.SetSQLSyntax(c.syntax);
        EXPECT_EQ(S(q.QuoteFieldName(c.name)), c.qualified) << c.name;
        EXPECT_EQ(S(q.QuoteAlias(c.name)), c.alias) << c.name;
    }
}
