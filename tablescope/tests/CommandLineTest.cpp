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
