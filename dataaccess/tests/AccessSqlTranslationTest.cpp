#include "AccessSqlTranslator.h"
#include "Exception.h"
#include "TestDatabases.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(AccessSqlTranslation, RewritesWhatDiffersAndLeavesLiteralsAlone) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT [Order Details].[Unit Price] FROM [Order Details]",
         R"(SELECT "Order Details"."Unit Price" FROM "Order Details")"},
        {R"(SELECT [a"b] FROM t)", R"(SELECT "a""b" FROM t)"},
        {R"(SELECT "it's" FROM t)", "SELECT 'it''s' FROM t"},
        {"SELECT * FROM t WHERE d = #7/4/1996#", "SELECT * FROM t WHERE d = '1996-07-04 00:00:00'"},
        {"SELECT * FROM t WHERE d > #1996-07-04 10:30 PM#", "SELECT * FROM t WHERE d > '1996-07-04 22:30:00'"},
        {"SELECT #4-Jul-96#, #July 4, 1996#, #13:05:09#",
         "SELECT '1996-07-04 00:00:00', '1996-07-04 00:00:00', '1899-12-30 13:05:09'"},
        {"SELECT a FROM t WHERE b = True OR c = No", "SELECT a FROM t WHERE b = 1 OR c = 0"},
        {"SELECT DISTINCTROW a FROM t", "SELECT  a FROM t"},
        {"SELECT a Mod 2 FROM t", "SELECT a % 2 FROM t"},
        {"SELECT TOP 5 a FROM t ORDER BY a", "SELECT  a FROM t ORDER BY a LIMIT 5"},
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
        {"SELECT 'True & #1/1/2000# [x] TOP 5' FROM [True & No] -- Yes & #x#\n",
         "SELECT 'True & #1/1/2000# [x] TOP 5' FROM \"True & No\" -- Yes & #x#\n"},
        {"SELECT a /* DISTINCTROW & True */ FROM t", "SELECT a /* DISTINCTROW & True */ FROM t"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(TranslateAccessSql(access), sqlite) << access.toStdString();
}

TEST(AccessSqlTranslation, BadDateLiteralIsAnError) {
    for (const char* sql : {"SELECT #13/45/1996#", "SELECT #someday#", "SELECT #1/1/2000"})
        EXPECT_THROW(TranslateAccessSql(sql), EDatabaseError) << sql;
}
