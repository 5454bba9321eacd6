// Every column of Access files that other people made, through `tablescope --query` as a whole
// process: the values, exit 0 and a silent standard error on sound files; the same answer again
// from the cache; and rows whose own structure cannot hold counted, never shown as empty values.
#include "DamagedCopies.h"
#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ts::test;

namespace {

struct Case {
    const char* file;
    const char* sql;
    int exitCode;
    const char* out;
    std::vector<const char*> warnings; // parts of standard error; none for an empty one
};

void Check(const Case& c, const std::filesystem::path& file, const TempDir& dir, bool cached = false) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.sql);
    std::vector<std::string> args{"--query", c.sql, file.string()};
    if (!cached)
        args.insert(args.begin(), "--no-cache");
    const auto r = RunProgram(TABLESCOPE_EXE, args, dir.Path());
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    for (const char* warning : c.warnings)
        EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
    if (c.warnings.empty()) {
        EXPECT_EQ(r.err, "");
    }
}

} // namespace

TEST(ColumnsCommandLine, FilesMadeByOthersAnswerWithTheirValues) {
    TempDir dir;
    const Case cases[] = {
        // Characters beyond the Basic Multilingual Plane.
        {"testEmoticonsV2010.accdb", "SELECT key, data FROM data WHERE key IN (128512, 128525) ORDER BY key", 0,
         "key,data\r\n128512,a\xF0\x9F\x98\x80" "a\r\n128525,a\xF0\x9F\x98\x8D" "a\r\n", {}},
        // Calculated columns by their stored results; the definition declares 3 rows of its 4.
        {"calcFieldTestV2010.accdb",
         "SELECT ID, LastFirst, LastFirstLen, MonthlySalary, IsRich, WeeklySalary, Popularity, FloatTest "
         "FROM Table1 ORDER BY ID", 0,
         "ID,LastFirst,LastFirstLen,MonthlySalary,IsRich,WeeklySalary,Popularity,FloatTest\r\n"
         "1,\"Wayne, Bruce\",12,83333.3333,1,19230.7692307692,50.325,2583.2092\r\n"
         "2,\"Simpson, Bart\",13,-0.0833,0,-0.0192307692307692,-36.2222,0.0035889593\r\n"
         "3,\"Doe, John\",9,0.0000,0,0,0.0123,0\r\n"
         "4,\"User, Test\",10,8.3333,0,1.92307692307692,102030405060.654,1.27413e-10\r\n", {}},
        {"calcFieldTestV2010.accdb", "SELECT BigNumTest FROM Table1 WHERE ID = 1", 0,
         "BigNumTest\r\n56505085819.4248\r\n", {}},
        // Large Number: an integer, compared and computed as one.
        {"bigint.accdb", "SELECT Numeric, Numeric * 2 AS twice FROM [Table] WHERE Numeric = 42", 0,
         "Numeric,twice\r\n42,84\r\n", {}},
        // Date/Time Extended: to 100 ns, in date order, comparable with a date.
        {"extDateTestV2019.accdb",
         "SELECT ID, DateExt FROM Table1 WHERE DateExt >= #2021-06-14 12:45:00# ORDER BY DateExt DESC", 0,
         "ID,DateExt\r\n6,2021-06-14 22:45:12.3456789\r\n3,2021-06-14 12:45:00.0000000\r\n", {}},
        {"extDateTestV2019.accdb", "SELECT ID, DateExt, DateExtStr FROM Table1 WHERE ID IN (1, 8) ORDER BY ID", 0,
         "ID,DateExt,DateExtStr\r\n1,2020-06-17 00:00:00.0000000,6/17/2020\r\n"
         "8,0100-06-14 12:45:00.1234567,6/14/100 12:45:00.1234567 PM\r\n", {}},
        // Types nobody knows: their bytes, a warning naming them, exit 2.
        {"unsupportedFieldsTestV2007.accdb", "SELECT ID, UnknownVar, UnknownFix FROM Test ORDER BY ID", 2,
         "ID,UnknownVar,UnknownFix\r\n1,FF FE 73 6F 6D 65 64 61 74 61,37 00 00 00\r\n"
         "2,FF FE 6F 74 68 65 72 20 64 61 74 61,F3 FF FF FF\r\n3,,02 00 00 00\r\n",
         {"Table 'Test' of '", "': column 'UnknownVar' is of a type this program does not know (70); it is shown "
          "as its stored bytes.", "column 'UnknownFix' is of a type this program does not know (71)"}},
        // Attachments by file name, multi-values by their values, the version history hidden.
        {"complexDataTestV2010.accdb", "SELECT * FROM Table1 ORDER BY id", 0,
         "id,memo-data,append-memo-data,multi-value-data,attach-data\r\nrow1,,,,\r\n"
         "row2,row2-memo,row2-memo,value1; value4,test_data.txt; test_data2.txt\r\n"
         "row3,row3-memo,row3-memo-again,value1; value2; value3; value4,\r\n"
         "row4,row4-memo,row4-memo,,test_data2.txt\r\n", {}},
        {"attachments.accdb", "SELECT Comment, Attachments FROM Table1 ORDER BY ID", 0,
         "Comment,Attachments\r\n0 Attachments,\r\n1 Attachment,attachment1.txt\r\n"
         "3 Attachments,attachment1.txt; attachment2.txt; attachment3.txt\r\n", {}},
        // Tables Access keeps for itself answer when named; Replication IDs in their canonical form.
        {"bigint.accdb", "SELECT Name FROM MSysObjects WHERE Type=1 AND Flags=0", 0, "Name\r\nTable\r\n", {}},
        {"bigint.accdb", "SELECT GUID FROM MSysNameMap WHERE Type = 1", 0,
         "GUID\r\n{D526D957-4F27-4AB3-8E02-124A0C6E0A39}\r\n", {}},
    };
    for (const Case& c : cases)
        Check(c, std::filesystem::path(TS_TEST_DATA_DIR) / c.file, dir);
    // The cache of converted files gives the same answers on a second run.
    for (const Case& c : cases)
        for (int run = 0; run < 2; ++run)
            Check(c, std::filesystem::path(TS_TEST_DATA_DIR) / c.file, dir, true);
}

TEST(ColumnsCommandLine, RowsWhoseStructureCannotHoldAreCountedAndAStaleCountIsNoDamage) {
    TempDir dir;
    for (const DamagedCopy& copy : DamagedCopies())
        WriteDamagedCopy(copy, TS_TEST_DATA_DIR, dir.Path());
    const char* shippers = "SELECT ShipperID, CompanyName FROM Shippers ORDER BY ShipperID";
    const char* sound = "ShipperID,CompanyName\r\n1,Speedy Express\r\n2,United Package\r\n3,Federal Shipping\r\n";
    const char* lost = "ShipperID,CompanyName\r\n2,United Package\r\n3,Federal Shipping\r\n";
    const char* counted = "1 rows of 'Shippers' were left out, their own structure cannot hold";
    const Case cases[] = {
        {"stale-count-fewer.mdb", shippers, 0, sound, {}},
        {"stale-count-more.mdb", shippers, 0, sound, {}},
        {"row-column-count.mdb", shippers, 2, lost, {counted, "2 rows could be read where the table declares 3"}},
        {"row-offsets-out-of-order.mdb", shippers, 2, lost,
         {counted, "row 0 of page 370 is damaged (the offsets of its variable columns are out of order"}},
        {"row-offset-past-end.mdb", shippers, 2, lost, {counted}},
        {"row-missing-variable-column.mdb", shippers, 2, lost,
         {counted, "(a column points at variable column 2 of 1)"}},
        {"row-odd-text.mdb", shippers, 2, lost, {counted, "(column CompanyName holds what no value of its type is)"}},
        {"long-value-chain-zeroed.mdb", "SELECT Count(*) AS n FROM Categories WHERE Len(Picture) < 10000", 2,
         "n\r\n1\r\n", {"Table 'Categories' of '", "1 of its long values (pictures, documents) could be read only "
          "in part"}},
    };
    for (const Case& c : cases)
        Check(c, dir / c.file, dir);
}

// A SQLite copy keeps the values and their kinds: the copy answers as the Access file did.
TEST(ColumnsCommandLine, ASqliteCopyAnswersAsTheFile) {
    TempDir dir;
    const Case cases[] = {
        {"bigint.accdb", "SELECT Numeric, typeof(Numeric) AS kind FROM [Table] WHERE Numeric = 42", 0,
         "Numeric,kind\r\n42,integer\r\n", {}},
        {"extDateTestV2019.accdb", "SELECT ID, DateExt FROM Table1 WHERE DateExt > '2021-06-14 12:45:00' ORDER BY DateExt",
         0, "ID,DateExt\r\n6,2021-06-14 22:45:12.3456789\r\n", {}},
        {"calcFieldTestV2010.accdb", "SELECT LastFirst, MonthlySalary FROM Table1 WHERE ID = 1", 0,
         "LastFirst,MonthlySalary\r\n\"Wayne, Bruce\",83333.3333\r\n", {}},
        {"complexDataTestV2010.accdb", "SELECT [multi-value-data], [attach-data] FROM Table1 WHERE id = 'row2'", 0,
         "multi-value-data,attach-data\r\nvalue1; value4,test_data.txt; test_data2.txt\r\n", {}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path copy = dir / (std::string(c.file) + ".sqlite");
        const auto exported = RunProgram(TABLESCOPE_EXE, {"--no-cache", "--export-sqlite",
                                                          std::string(TS_TEST_DATA_DIR "/") + c.file, copy.string()},
                                         dir.Path());
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        Check(c, copy, dir);
    }
}

