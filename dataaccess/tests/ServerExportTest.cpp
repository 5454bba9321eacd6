// Access databases copied into databases of the private PostgreSQL and MariaDB servers: every
// table value for value, types, keys, indexes and numbering, tables already there, cancelling,
// values that quoting must keep, and the command line with damaged files.
#include "DamagedCopies.h"
#include "Exception.h"
#include "ProgramRun.h"
#include "copy/ServerCopyTarget.h"
#include "copy/ServerExport.h"
#include "SqlQuoting.h"
#include "TestDatabases.h"
#include "TestServers.h"

#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

class ServerExportTest : public testing::TestWithParam<ServerKind> {
protected:
    const TestServer& Server() const { return ServerOf(GetParam()); }
    bool Postgres() const { return GetParam() == ServerKind::PostgreSql; }
};

std::string KindName(const testing::TestParamInfo<ServerKind>& info) {
    return info.param == ServerKind::PostgreSql ? "PostgreSQL" : "MariaDB";
}

// A value as both sides can be compared by: numbers by their digits of the source's type,
// currency to four decimals, booleans as 1 or 0, dates to the second, GUIDs without braces and case.
QString Comparable(const QVariant& value, const FieldDef& field) {
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    switch (field.DataType) {
    case ftBoolean:
        return value.toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case ftCurrency: case ftBCD:
        return QString::number(value.toDouble(), 'f', 4);
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc: case ftFloat: case ftFMTBcd:
        return QString::number(value.toDouble(), 'g', field.Precision);
    case ftDateTime:
        return value.toString().left(19);
    case ftGuid:
        return value.toString().remove(u'{').remove(u'}').toLower();
    default:
        return value.toString();
    }
}

// Every row of `table` in a comparable form, sorted: the copy's rows come in no set order.
QStringList ComparableRows(Connection& connection, const QString& sql, const FieldDefs& fields) {
    auto cursor = connection.Prepare(sql);
    QVector<Row> rows;
    while (cursor->Fetch(1000, rows) > 0) {
    }
    QStringList texts;
    for (const Row& row : rows) {
        QStringList values;
        for (qsizetype c = 0; c < row.size(); ++c)
            values << Comparable(row[c], fields.value(c));
        texts << values.join(u'|');
    }
    texts.sort();
    return texts;
}

std::unique_ptr<Connection> ConnectTo(const ScratchDatabase& database) {
    return ConnectAsUser(database.Server());
}

QString CopyQuery(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + QuoteServerName(table);
}

// The tables a failed or cancelled copy could leave behind.
QStringList PartialTables(Connection& copy) {
    QStringList partial;
    for (const QString& table : copy.GetTableNames())
        if (table.startsWith(u'~'))
            partial << table;
    return partial;
}

TEST_P(ServerExportTest, EveryTableOfEachFixtureValueForValue) {
    for (const QString fixture : {"Northwind.mdb", "Northwind.accdb", "biblio.mdb"}) {
        SCOPED_TRACE(fixture.toStdString());
        const ScratchDatabase database(Server());
        Connection& source = Fixture(fixture);
        ServerExport target(database.Address(), TestPassword());
        ASSERT_TRUE(target.ExistingTables(source).isEmpty());
        ASSERT_TRUE(target.Run(source, {}));
        EXPECT_EQ(target.TablesCopied(), source.GetTableNames().size());

        const auto copy = ConnectTo(database);
        QStringList tables = source.GetTableNames(), copied = copy->GetTableNames();
        tables.sort();
        copied.sort();
        EXPECT_EQ(copied, tables);
        for (const QString& table : source.GetTableNames()) {
            SCOPED_TRACE(table.toStdString());
            const FieldDefs fields = source.GetFieldDefs(table);
            EXPECT_EQ(copy->GetFieldNames(table), source.GetFieldNames(table));
            const QStringList expected = ComparableRows(source, "SELECT * FROM " + QuoteAccessName(table), fields);
            const QStringList actual = ComparableRows(*copy, CopyQuery(table), fields);
            ASSERT_EQ(actual.size(), expected.size());
            for (qsizetype r = 0; r < expected.size(); ++r)
                ASSERT_EQ(actual[r], expected[r]) << "row " << r;
        }
    }
}

// Files of newer Access versions: Large Number, Date/Time Extended (to the microsecond the servers
// keep, with a word on what they rounded), calculated and attachment columns as the grid shows them.
TEST_P(ServerExportTest, ColumnsOfNewerFilesKeepTheirValues) {
    const struct {
        const char* fixture;
        const char* sql;
        QStringList values;
        QStringList losses;
    } cases[] = {
        {"bigint.accdb", "SELECT \"Numeric\" + 1 FROM \"Table\"", {"43"}, {}},
        {"extDateTestV2019.accdb", "SELECT \"DateExt\" FROM \"Table1\" WHERE \"ID\" IN (1, 6)",
         {"2020-06-17 00:00:00", "2021-06-14 22:45:12"},
         {"Table 'Table1': 2 Date/Time Extended values were copied to the microsecond; the server keeps no "
          "100-nanosecond digit."}},
        {"calcFieldTestV2010.accdb", "SELECT \"LastFirst\" FROM \"Table1\"",
         {"Wayne, Bruce", "Simpson, Bart", "Doe, John", "User, Test"}, {}},
        {"attachments.accdb", "SELECT \"Attachments\" FROM \"Table1\"",
         {"<null>", "attachment1.txt", "attachment1.txt; attachment2.txt; attachment3.txt"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const ScratchDatabase database(Server());
        ServerExport target(database.Address(), TestPassword());
        ASSERT_TRUE(target.Run(Fixture(c.fixture), {}));
        EXPECT_EQ(target.Losses(), c.losses);
        QStringList values;
        for (QString row : ComparableRows(*ConnectTo(database), c.sql, {{"v", ftUnknown}})) {
            if (row.size() > 19 && row[10] == u'T') // a timestamp, compared to the second
                row[10] = u' ';
            values << (row.size() > 19 && row[4] == u'-' && row[10] == u' ' ? row.left(19) : row);
        }
        QStringList expected = c.values; // ComparableRows sorts
        expected.sort();
        EXPECT_EQ(values, expected);
    }
}

TEST_P(ServerExportTest, TypesKeysIndexesAndNumberingAsTheFileRecordsThem) {
    const ScratchDatabase database(Server());
    ServerExport target(database.Address(), TestPassword());
    ASSERT_TRUE(target.Run(Fixture("Northwind.mdb"), {}));
    const auto copy = ConnectTo(database);

    const QString types = Postgres()
        ? "SELECT attname || ' ' || format_type(atttypid, atttypmod) FROM pg_attribute "
          "WHERE attrelid = '\"Products\"'::regclass AND attnum > 0 ORDER BY attnum"
        : "SELECT CONCAT(column_name, ' ', column_type) FROM information_schema.columns "
          "WHERE table_schema = DATABASE() AND table_name = 'Products' ORDER BY ordinal_position";
    const QStringList expectedTypes =
              Postgres() ? QStringList{"ProductID integer", "ProductName character varying(40)", "SupplierID integer",
                                       "CategoryID integer", "QuantityPerUnit character varying(20)",
                                       "UnitPrice numeric(19,4)", "UnitsInStock smallint", "UnitsOnOrder smallint",
                                       "ReorderLevel smallint", "Discontinued boolean"}
                         : QStringList{"ProductID int(11)", "ProductName varchar(40)", "SupplierID int(11)",
                                       "CategoryID int(11)", "QuantityPerUnit varchar(20)", "UnitPrice decimal(19,4)",
                                       "UnitsInStock smallint(6)", "UnitsOnOrder smallint(6)",
                                       "ReorderLevel smallint(6)", "Discontinued tinyint(1)"};
    EXPECT_EQ(RowTexts(*copy, types), expectedTypes);
    const QString primaryKey = Postgres()
        ? "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
          "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = '\"Order Details\"'::regclass AND i.indisprimary "
          "ORDER BY 1"
        : "SELECT column_name FROM information_schema.key_column_usage WHERE table_schema = DATABASE() "
          "AND table_name = 'Order Details' AND constraint_name = 'PRIMARY' ORDER BY ordinal_position";
    EXPECT_EQ(RowTexts(*copy, primaryKey), (QStringList{"OrderID", "ProductID"}));
    const QString indexes = Postgres()
        ? "SELECT indexname || ' ' || (indexdef LIKE 'CREATE UNIQUE%') FROM pg_indexes "
          "WHERE tablename = 'Orders' ORDER BY 1"
        : "SELECT CONCAT(index_name, ' ', IF(non_unique = 0, 'true', 'false')) FROM information_schema.statistics "
          "WHERE table_schema = DATABASE() AND table_name = 'Orders' ORDER BY 1";
    const QString key = Postgres() ? "Orders_pkey true" : "PRIMARY true";
    const QString prefix = Postgres() ? "Orders_" : "";
    QStringList expected{prefix + "CustomerID false", prefix + "EmployeeID false", prefix + "OrderDate false",
                         prefix + "ShipPostalCode false", prefix + "ShippedDate false", key};
    QStringList actual = RowTexts(*copy, indexes); // in the server's order of text
    actual.sort();
    expected.sort();
    EXPECT_EQ(actual, expected);

    // The keys hold, and the numbering goes on after the highest number copied.
    EXPECT_NE(ErrorOf([&] { copy->Execute("INSERT INTO \"Shippers\" (\"ShipperID\", \"CompanyName\") VALUES (1, 'x')"); }),
              "<no error>");
    EXPECT_NE(ErrorOf([&] { copy->Execute("INSERT INTO \"Categories\" (\"CategoryName\") VALUES ('Beverages')"); }),
              "<no error>");
    copy->Execute("INSERT INTO \"Shippers\" (\"CompanyName\") VALUES ('Next')");
    EXPECT_EQ(RowTexts(*copy, "SELECT \"ShipperID\" FROM \"Shippers\" WHERE \"CompanyName\" = 'Next'"),
              QStringList{"4"});
}

TEST_P(ServerExportTest, ATableAlreadyThereIsReplacedOnlyWhenNamed) {
    const ScratchDatabase database(Server());
    const auto copy = ConnectTo(database);
    copy->Execute("CREATE TABLE \"Shippers\" (kept integer)");
    copy->Execute("INSERT INTO \"Shippers\" VALUES (42)");
    copy->Execute("CREATE TABLE \"Other\" (kept integer)");
    Connection& source = Fixture("Northwind.mdb");

    ServerExport target(database.Address(), TestPassword());
    EXPECT_EQ(target.ExistingTables(source), QStringList{"Shippers"});
    // Not named: the copies before it are made, then the export stops there and keeps the table.
    const QString error = ErrorOf([&] { target.Run(source, {}); });
    EXPECT_TRUE(error.startsWith("The table 'Shippers' could not be copied to " + database.Address().DisplayName()))
        << error.toStdString();
    EXPECT_EQ(RowTexts(*copy, "SELECT * FROM \"Shippers\""), QStringList{"42"});
    EXPECT_EQ(target.TablesCopied(), source.GetTableNames().indexOf("Shippers"));
    EXPECT_EQ(PartialTables(*copy), QStringList{});

    // Named: replaced, each in the transaction of its copy; the others stay as they are.
    const QStringList existing = target.ExistingTables(source);
    EXPECT_EQ(existing.size(), target.TablesCopied() + 1);
    ASSERT_TRUE(target.Run(source, existing));
    EXPECT_EQ(RowTexts(*copy, "SELECT \"CompanyName\" FROM \"Shippers\" ORDER BY 1"),
              (QStringList{"Federal Shipping", "Speedy Express", "United Package"}));
    EXPECT_TRUE(copy->GetTableNames().contains("Other"));
    EXPECT_EQ(PartialTables(*copy), QStringList{});
}

TEST_P(ServerExportTest, ACancelKeepsTheTablesDoneAndNothingOfTheOneUnderWay) {
    const ScratchDatabase database(Server());
    Connection& source = Fixture("Northwind.mdb");
    ServerExport target(database.Address(), TestPassword());
    CancelToken cancel;
    QStringList reports;
    // Cancelled once the second table's rows are written, before it is complete.
    const bool done = target.Run(
        source, {},
        [&](int, int, const QString& table) {
            reports << table;
            if (reports.count("Customers") == 2)
                cancel.Cancel();
        },
        &cancel);
    EXPECT_FALSE(done);
    EXPECT_EQ(target.TablesCopied(), 1);
    const auto copy = ConnectTo(database);
    EXPECT_EQ(copy->GetTableNames(), QStringList{"Categories"});
    EXPECT_EQ(RowTexts(*copy, "SELECT count(*) FROM \"Categories\""), QStringList{"8"});
}

TEST_P(ServerExportTest, OnlyAccessDatabasesAreCopied) {
    const ScratchDatabase database(Server());
    TempDir dir;
    const QString file = QString::fromStdString((dir / "items.sqlite").string());
    CreateSqliteFile(file, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO items VALUES (1, 'a');");
    ServerExport target(database.Address(), TestPassword());
    const QString error = ErrorOf([&] { target.Run(*OpenConnection(file), {}); });
    EXPECT_TRUE(error.endsWith("Only tables of Access databases are copied to a server.")) << error.toStdString();
    EXPECT_EQ(ConnectTo(database)->GetTableNames(), QStringList{});
}

// Values that would end their literal, their field or their row if they were not quoted as the
// server reads them, through a table of every column type under a name that needs quoting.
TEST_P(ServerExportTest, ValuesComeBackExactlyWhateverTheyHold) {
    const ScratchDatabase database(Server());
    AccessTable table;
    table.name = "Odd \"name\" 'here'";
    const int types[] = {acBoolean, acByte, acInteger, acLong, acCurrency, acSingle, acDouble, acDateTime,
                         acBinary, acText, acOle, acMemo, acGuid, acNumeric};
    for (const int type : types)
        table.columns << AccessColumn{QStringLiteral("c%1").arg(type), type, type == acBinary ? 16 : 255, 18, 4, false};
    const QStringList hostile{"x'); DROP TABLE t; --", "a\tb\\c\nd\re", "O'Brien \\ x", "\"quoted\" \\N",
                              QString(), "漢字 ß ☃ 😀", "\\x41"};
    QVector<Row> rows;
    for (qsizetype i = 0; i < hostile.size(); ++i)
        rows << Row{qlonglong(i % 2), qlonglong(255), qlonglong(-32768), qlonglong(2147483647 - i), 12345.6789 * i,
                    double(1.1f), 1e300 / (i + 1), i ? QString("1999-12-31 23:59:5%1").arg(i) : QString("10:30:00"),
                    QByteArray("\x00\\'\x01\n", 5), hostile[i], QByteArray(70000, char(i)), hostile[i].repeated(1000),
                    "{6F9619FF-8B86-D011-B42D-00C04FC964F" + QString::number(i) + "}", QString("-12345678901234.5678")};
    rows << Row(table.columns.size(), NullValue());

    const auto target = ConnectCopyTarget(database.Address(), TestPassword());
    target->BeginTable(table.name, {{}, false, table});
    target->WriteRows(rows);
    target->EndTable();

    const auto copy = ConnectTo(database);
    FieldDefs fields;
    for (const AccessColumn& column : table.columns)
        fields << FieldDef{column.name,
                           column.type == acBoolean ? ftBoolean
                           : column.type == acSingle ? ftFloat
                           : column.type == acCurrency ? ftBCD
                           : column.type == acText || column.type == acMemo || column.type == acGuid
                               ? ftWideString
                               : column.type == acDateTime ? ftDateTime
                                                           : ftFMTBcd,
                           column.type == acSingle ? 7 : 17};
    fields[12].DataType = ftGuid;
    QStringList expected;
    for (Row row : rows) {
        if (!row[7].isNull() && row[7].toString().size() == 8)
            row[7] = "1899-12-30 " + row[7].toString(); // a time alone is on day zero
        QStringList values;
        for (qsizetype c = 0; c < row.size(); ++c)
            values << Comparable(row[c], fields[c]);
        expected << values.join(u'|');
    }
    expected.sort();
    const QStringList actual = ComparableRows(*copy, CopyQuery(table.name), fields);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const QStringList got = actual[r].split(u'|'), want = expected[r].split(u'|');
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype c = 0; c < want.size(); ++c) // the start of each, for a readable failure
            EXPECT_TRUE(got[c] == want[c]) << "row " << r << ", " << fields[c].Name.toStdString() << ": "
                                           << got[c].left(60).toStdString() << " for "
                                           << want[c].left(60).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerExportTest,
                         testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb), KindName);

// The command line: a sound file copied whole, a damaged one with what was lost said and exit
// status 2, tables already there refused before anything is written, and no password shown.
TEST(ServerExportCommandLine, CopiesSaysWhatWasLostAndNeverReplaces) {
    TempDir dir;
    const QString password = TestPassword();
    for (const TestServer* server : {&PostgresServer(), &MariaDbServer()}) {
        SCOPED_TRACE(server->url.toStdString());
        const QString envName = server->kind == ServerKind::PostgreSql ? "PGPASSWORD" : "MYSQL_PWD";
        const ScratchDatabase database(*server);
        const auto damaged = WriteDamagedCopy(DamagedCopyNamed("zeroed-data-page.mdb"), TS_TEST_DATA_DIR, dir.Path());

        ProgramRun run = RunTablescope({"--export-server", QString::fromStdString(damaged.string()),
                                        database.Server().url},
                                       envName, password);
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("2004 rows could be read where the table declares 2155")) << run.err.toStdString();
        const auto copy = ConnectTo(database);
        EXPECT_EQ(RowTexts(*copy, "SELECT count(*) FROM \"Order Details\""), QStringList{"2004"});

        // Again: every table is there now, and nothing is written.
        copy->Execute("DELETE FROM \"Shippers\"");
        run = RunTablescope({"--export-server", FixturePath("Northwind.mdb"), database.Server().url}, envName, password);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.startsWith("The database " + database.Name())) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("'Shippers'")) << run.err.toStdString();
        EXPECT_EQ(RowTexts(*copy, "SELECT count(*) FROM \"Shippers\""), QStringList{"0"});

        run = RunTablescope({"--export-server", FixturePath("Northwind.mdb"), database.Server().url}, envName,
                            password + "x");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("Cannot connect to " + database.Name())) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(password) || run.err.contains(password));
    }
}

} // namespace
