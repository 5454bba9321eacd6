#include "access/sql/AccessSqlTranslator.h"
#include "Exception.h"
#include "TestDatabases.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(AccessSqlTranslation, RewritesWhatDiffersAndLeavesLiteralsAlone) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT [Order Details].[Unit Price] FROM [Order Details]",
         R"(SELECT "Order Details"."Unit Price" FROM "Order Details")"},
        {R"(SELECT [a"b] FROM t)", R"(SELECT "a""b" FROM t)"},
        {"SELECT [a]]b], [Unit-Price] FROM [x]]]", R"(SELECT "a]b", "Unit-Price" FROM "x]")"},
        {R"(SELECT "it's" FROM t)", "SELECT 'it''s' FROM t"},
        {"SELECT * FROM t WHERE d = #7/4/1996#", "SELECT * FROM t WHERE d = '1996-07-04 00:00:00'"},
        {"SELECT * FROM t WHERE d > #1996-07-04 10:30 PM#", "SELECT * FROM t WHERE d > '1996-07-04 22:30:00'"},
        {"SELECT #4-Jul-96#, #July 4, 1996#, #13:05:09#",
         "SELECT '1996-07-04 00:00:00', '1996-07-04 00:00:00', '1899-12-30 13:05:09'"},
        {"SELECT a FROM t WHERE b = True OR c = No", "SELECT a FROM t WHERE b = 1 OR c = 0"},
        {"SELECT DISTINCTROW a FROM t", "SELECT  a FROM t"},
        {"SELECT a Mod 2 FROM t", "SELECT a % 2 FROM t"},
        {"SELECT TOP 5 a FROM t", "SELECT  a FROM t LIMIT 5"},
        {"SELECT DISTINCT TOP 2 a FROM t;", "SELECT DISTINCT  a FROM t LIMIT 2;"},
        {"SELECT x FROM (SELECT TOP 1 a AS x FROM t) AS s", "SELECT x FROM (SELECT  a AS x FROM t LIMIT 1) AS s"},
        {"SELECT TOP 25 PERCENT a FROM t",
         "SELECT  a FROM t LIMIT (SELECT CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) FROM "
         "(SELECT COUNT(*) * 25 / 100.0 AS c FROM (SELECT  a FROM t)))"},
        {"SELECT a & b FROM t", "SELECT ts_concat(a, b) FROM t"},
        {"SELECT f.a & ' ' & UCase(b & c) AS n FROM t AS f",
         "SELECT ts_concat(f.a, ' ', UCase(ts_concat(b, c))) AS n FROM t AS f"},
        {"SELECT * FROM t WHERE a & b = 'xy' AND c", "SELECT * FROM t WHERE ts_concat(a, b) = 'xy' AND c"},
        {"SELECT IIf(x, 'a' & 'b', 'c') FROM t", "SELECT IIf(x, ts_concat('a', 'b'), 'c') FROM t"},
        {"SELECT Left(a, 2), Right(a, 1) FROM t LEFT JOIN u ON 1", "SELECT ts_Left(a, 2), ts_Right(a, 1) FROM t LEFT JOIN u ON 1"},
        // Nothing inside strings, names or comments changes.
        {"SELECT 'True & #1/1/2000# [x] TOP 5' FROM [True & No]\n",
         "SELECT 'True & #1/1/2000# [x] TOP 5' FROM \"True & No\"\n"},
        {"SELECT a /* DISTINCTROW & True */ FROM t", "SELECT a /* DISTINCTROW & True */ FROM t"},
        // There is no "--" comment: minus minus stays two operators.
        {"SELECT 5--3, a---b FROM t", "SELECT 5- -3, a- - -b FROM t"},
        // A word after "." is a name.
        {"SELECT s.No, s.True, s.Mod FROM t AS s WHERE No", "SELECT s.No, s.True, s.Mod FROM t AS s WHERE 0"},
        // A member of a UNION takes its own limit.
        {"SELECT TOP 1 a FROM t UNION SELECT b FROM u",
         "SELECT * FROM (SELECT  a FROM t LIMIT 1) UNION SELECT b FROM u"},
        {"SELECT a FROM t UNION ALL SELECT TOP 2 b FROM u ORDER BY 1",
         "SELECT a FROM t UNION ALL SELECT * FROM (SELECT  b FROM u LIMIT 2) ORDER BY 1"},
        {"SELECT TOP 50 PERCENT x FROM (SELECT TOP 2 a & b AS x FROM t)",
         "SELECT  x FROM (SELECT  ts_concat(a, b) AS x FROM t LIMIT 2) LIMIT (SELECT CAST(c AS INTEGER) + "
         "(c > CAST(c AS INTEGER)) FROM (SELECT COUNT(*) * 50 / 100.0 AS c FROM "
         "(SELECT  x FROM (SELECT  ts_concat(a, b) AS x FROM t LIMIT 2))))"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access), sqlite) << access.toStdString();
}

// TOP with an ORDER BY of its own keeps the rows tied with the last one: its LIMIT counts the
// rows ranked within n; a key that is a position or an alias ranks by the item's expression.
TEST(AccessSqlTranslation, TopWithOrderByTakesTheTiedRows) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT TOP 3 a, b AS n FROM t WHERE c ORDER BY b, 1 DESC",
         "SELECT  a, b AS n FROM t WHERE c ORDER BY b, 1 DESC LIMIT (SELECT COUNT(*) FROM (SELECT RANK() "
         "OVER (ORDER BY ts_key1, ts_key2 DESC) AS ts_rank FROM (SELECT  a, b AS n, b AS ts_key1, a AS ts_key2 "
         "FROM t WHERE c)) WHERE ts_rank <= 3)"},
        {"SELECT TOP 2 [a b], Sum(c) AS [s] FROM t GROUP BY [a b] ORDER BY s DESC;",
         "SELECT  \"a b\", Sum(c) AS \"s\" FROM t GROUP BY \"a b\" ORDER BY s DESC LIMIT (SELECT COUNT(*) FROM "
         "(SELECT RANK() OVER (ORDER BY ts_key1 DESC) AS ts_rank FROM (SELECT  \"a b\", Sum(c) AS \"s\", Sum(c) "
         "AS ts_key1 FROM t GROUP BY \"a b\")) WHERE ts_rank <= 2);"},
        {"SELECT DISTINCT TOP 10 PERCENT a FROM t ORDER BY a",
         "SELECT DISTINCT  a FROM t ORDER BY a LIMIT (SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY "
         "ts_key1) AS ts_rank FROM (SELECT DISTINCT  a, a AS ts_key1 FROM t)) WHERE ts_rank <= (SELECT "
         "CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) FROM (SELECT COUNT(*) * 10 / 100.0 AS c FROM "
         "(SELECT DISTINCT  a FROM t ORDER BY a))))"},
        // The member's own ORDER BY ranks it; the union's ORDER BY does not.
        {"SELECT TOP 1 a FROM t ORDER BY a UNION SELECT b FROM u",
         "SELECT * FROM (SELECT  a FROM t ORDER BY a LIMIT (SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER "
         "BY ts_key1) AS ts_rank FROM (SELECT  a, a AS ts_key1 FROM t)) WHERE ts_rank <= 1)) UNION SELECT b FROM u"},
        {"SELECT a FROM t UNION SELECT TOP 1 b FROM u ORDER BY 1",
         "SELECT a FROM t UNION SELECT * FROM (SELECT  b FROM u LIMIT 1) ORDER BY 1"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access), sqlite) << access.toStdString();
}

// SQLite sorts computed text by its bytes: every ORDER BY key names the text order, which leaves
// numbers as they are; a key with a collation of its own keeps it.
TEST(AccessSqlTranslation, OrderByKeysSortByTheTextCollation) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT a FROM t ORDER BY IIf(b, 'x', c), d DESC, e COLLATE NOCASE",
         "SELECT a FROM t ORDER BY IIf(b, 'x', c) COLLATE ACCESSTEXT, d COLLATE ACCESSTEXT DESC, e COLLATE NOCASE"},
        {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 DESC;",
         "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 COLLATE ACCESSTEXT DESC;"},
        {"SELECT x FROM (SELECT a AS x FROM t ORDER BY a) ORDER BY x",
         "SELECT x FROM (SELECT a AS x FROM t ORDER BY a COLLATE ACCESSTEXT) ORDER BY x COLLATE ACCESSTEXT"},
        {"SELECT TOP 3 a, b AS n FROM t ORDER BY n DESC",
         "SELECT  a, b AS n FROM t ORDER BY n COLLATE ACCESSTEXT DESC LIMIT (SELECT COUNT(*) FROM (SELECT "
         "RANK() OVER (ORDER BY ts_key1 DESC) AS ts_rank FROM (SELECT  a, b AS n, b COLLATE ACCESSTEXT AS "
         "ts_key1 FROM t)) WHERE ts_rank <= 3)"},
        {"SELECT 'ORDER BY a' FROM [ORDER BY] /* ORDER BY b */", "SELECT 'ORDER BY a' FROM \"ORDER BY\" /* ORDER BY b */"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access, "ACCESSTEXT"), sqlite) << access.toStdString();
}

// SQLite compares two values that name no collation by their bytes: each comparison of a query
// names the text order on its left operand, however the operands are computed.
TEST(AccessSqlTranslation, ComparisonsCompareTextInTheTextOrder) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT a FROM t WHERE Left(b, 1) = 'a' AND (c <> d OR e >= 'x')",
         "SELECT a FROM t WHERE ts_Left(b, 1) COLLATE ACCESSTEXT = 'a' AND (c COLLATE ACCESSTEXT <> d "
         "OR e COLLATE ACCESSTEXT >= 'x')"},
        {"SELECT a FROM t WHERE b & c NOT IN ('x', 'y') AND d NOT BETWEEN 'a' AND 'b'",
         "SELECT a FROM t WHERE ts_concat(b, c) COLLATE ACCESSTEXT NOT IN ('x', 'y') AND d COLLATE "
         "ACCESSTEXT NOT BETWEEN 'a' AND 'b'"},
        {"SELECT a FROM t INNER JOIN u ON t.k = u.k WHERE a IN (SELECT b FROM u WHERE c < 'm')",
         "SELECT a FROM t INNER JOIN u ON t.k COLLATE ACCESSTEXT = u.k WHERE a COLLATE ACCESSTEXT IN "
         "(SELECT b FROM u WHERE c COLLATE ACCESSTEXT < 'm')"},
        {"SELECT a FROM t WHERE b LIKE 'x%'", "SELECT a FROM t WHERE b LIKE 'x%'"},
        // An assignment is no comparison; the statement is refused later as it stands.
        {"UPDATE t SET a = 'x' WHERE b = 'y'", "UPDATE t SET a = 'x' WHERE b = 'y'"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access, "ACCESSTEXT"), sqlite) << access.toStdString();
}

// A subquery in an expression may refer to the outer query, which a LIMIT may not: its TOP with
// an ORDER BY keeps the rows ranked within n in a derived table.
TEST(AccessSqlTranslation, TopOfASubqueryInAnExpressionRanksItsRows) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT c.k, (SELECT TOP 1 o.d AS last FROM o WHERE o.k = c.k ORDER BY o.d DESC) FROM c",
         "SELECT c.k, (SELECT ts_value FROM (SELECT o.d AS ts_value, RANK() OVER (ORDER BY o.d DESC) "
         "AS ts_rank FROM o WHERE o.k = c.k) WHERE ts_rank <= 1 ORDER BY ts_rank) FROM c"},
        {"SELECT k FROM c WHERE EXISTS (SELECT TOP 2 * FROM o WHERE o.k = c.k ORDER BY o.d)",
         "SELECT k FROM c WHERE EXISTS (SELECT * FROM (SELECT *, RANK() OVER (ORDER BY o.d) AS ts_rank "
         "FROM o WHERE o.k = c.k) WHERE ts_rank <= 2 ORDER BY ts_rank)"},
        {"SELECT k FROM c WHERE k IN (SELECT DISTINCT TOP 3 k FROM o, p ORDER BY d)",
         "SELECT k FROM c WHERE k IN (SELECT ts_value FROM (SELECT DISTINCT k AS ts_value, RANK() OVER "
         "(ORDER BY d) AS ts_rank FROM o, p) WHERE ts_rank <= 3 ORDER BY ts_rank)"},
        // A derived table keeps its limit.
        {"SELECT x FROM c, (SELECT TOP 1 a AS x FROM t ORDER BY a) AS s",
         "SELECT x FROM c, (SELECT  a AS x FROM t ORDER BY a LIMIT (SELECT COUNT(*) FROM (SELECT RANK() "
         "OVER (ORDER BY ts_key1) AS ts_rank FROM (SELECT  a AS x, a AS ts_key1 FROM t)) WHERE ts_rank <= 1)) AS s"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access), sqlite) << access.toStdString();
}

TEST(AccessSqlTranslation, BadDateLiteralIsAnError) {
    for (const char* sql : {"SELECT #13/45/1996#", "SELECT #someday#", "SELECT #1/1/2000", "SELECT ##"})
        EXPECT_THROW(TranslateAccessSql(sql), EDatabaseError) << sql;
}

TEST(AccessSqlTranslation, UnclosedLiteralIsASyntaxErrorNamingItsStart) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT [ShipperID FROM Shippers", "the [ that starts at row 1 character 8 is not closed by ]"},
        {"SELECT a\nFROM t WHERE b = \"x", "the \" that starts at row 2 character 18 is not closed by \""},
        {"SELECT 'it''s", "the ' that starts at row 1 character 8 is not closed by '"},
        {"SELECT a FROM t\n\nWHERE d > #1/1/2000", "the # that starts at row 3 character 11 is not closed by #"},
    };
    for (const auto& [sql, message] : cases) {
        try {
            TranslateAccessSql(sql);
            ADD_FAILURE() << sql.toStdString() << " translated";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith("Syntax error")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(message)) << e.Message().toStdString();
        }
    }
}
