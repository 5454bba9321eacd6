#include "CommandLine.h"
#include "CsvExport.h"
#include "QtPrinters.h"
#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace ts::test;

TEST(CommandLine, ParsesTheTwoForms) {
    QString error;
    auto window = ParseCommandLine({"tablescope", "db.mdb"}, error);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->file, "db.mdb");
    EXPECT_FALSE(window->query);

    auto query = ParseCommandLine({"tablescope", "--query", "SELECT 1", "db.mdb"}, error);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->query, QString("SELECT 1"));
    EXPECT_EQ(query->file, "db.mdb");

    for (const QStringList& bad : {QStringList{"t", "--query"}, QStringList{"t", "--query", "x"},
                                   QStringList{"t", "a", "b"}, QStringList{"t", "--bogus"}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error)) << bad.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CommandLine, CsvFieldsAreQuotedOnlyWhenNeeded) {
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& [text, csv] : cases)
        EXPECT_EQ(CsvField(text), csv);
}

TEST(CommandLine, QueryPrintsCsvOrFailsWithTheEnginesMessage) {
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/Northwind.mdb";
    auto r = RunProgram(TABLESCOPE_EXE,
                        {"--query", "SELECT ShipperID, CompanyName FROM Shippers ORDER BY 1", db},
                        dir.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "ShipperID,CompanyName\r\n1,Speedy Express\r\n2,United Package\r\n"
                     "3,Federal Shipping\r\n");

    r = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT nope FROM Shippers", db}, dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("nope"), std::string::npos) << r.err;

    r = RunProgram(TABLESCOPE_EXE, {"--query", "SELECT 1", (dir / "missing.mdb").string()},
                   dir.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("missing.mdb"), std::string::npos) << r.err;
}

// Access SQL that once gave a wrong answer with status 0: each gives the rows Access gives, or
// fails with status 1 and the message shown.
TEST(CommandLine, QueryAnswersAsAccessDoes) {
    struct Case {
        const char* sql;
        const char* out;   // the CSV printed, when the statement runs
        const char* error; // part of the message, when it fails
    };
    const Case cases[] = {
        {"SELECT [NoSuchColumn] FROM Shippers", "", "no such column: NoSuchColumn"},
        {"SELECT ShipperID FROM Shippers WHERE [CompanyNam] = 'Speedy Express'", "",
         "no such column: CompanyNam"},
        {"SELECT [ShipperID FROM Shippers", "", "the [ that starts at row 1 character 8 is not closed"},
        {"SELECT ShipperID FROM Shippers WHERE CompanyName = \"Speedy", "",
         "the \" that starts at row 1 character 52 is not closed"},
        {"SELECT 'Speedy FROM Shippers", "", "the ' that starts at row 1 character 8 is not closed"},
        {"SELECT ShipperID FROM Shippers\nWHERE #1/1/2000 < Now()", "",
         "the # that starts at row 2 character 7 is not closed"},
        {"SELECT TOP 1 ShipperID FROM Shippers ORDER BY ShipperID UNION SELECT ShipperID FROM "
         "Shippers WHERE ShipperID = 3",
         "ShipperID\r\n1\r\n3\r\n", ""},
        {"SELECT TOP 50 PERCENT ShipperID FROM (SELECT TOP 2 ShipperID FROM Shippers ORDER BY "
         "ShipperID DESC) ORDER BY 1",
         "ShipperID\r\n2\r\n", ""},
        {"SELECT s.No FROM (SELECT ShipperID AS [No] FROM Shippers) AS s WHERE s.No < 3",
         "No\r\n1\r\n2\r\n", ""},
        {"SELECT 5--3 AS n", "n\r\n8\r\n", ""},
    };
    TempDir dir;
    const std::string db = TS_TEST_DATA_DIR "/Northwind.mdb";
    for (const Case& c : cases) {
        const auto r = RunProgram(TABLESCOPE_EXE, {"--query", c.sql, db}, dir.Path());
        EXPECT_EQ(r.out, c.out) << c.sql;
        EXPECT_EQ(r.exitCode, *c.error ? 1 : 0) << c.sql;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.sql << ": " << r.err;
    }
}
