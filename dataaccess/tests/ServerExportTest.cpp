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

#include "servers/mariadb/MariaDbSession.h"
#include "servers/postgres/PostgresSession.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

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
    WorkMonitor monitor;
    QStringList reports;
    // Cancelled once the second table's rows are written, before it is complete.
    const bool done = target.Run(
        source, {},
        [&](int, int, const QString& table) {
            reports << table;
            if (reports.count("Customers") == 2)
                monitor.Cancel();
        },
        &monitor);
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

// "Random" AutoNumbers: every number at or below zero. The copy keeps them, and numbering goes
// on after the highest.
TEST_P(ServerExportTest, AutoNumbersAtOrBelowZeroAreCopiedAndNumberingGoesOn) {
    const ScratchDatabase database(Server());
    AccessTable table;
    table.name = "Random";
    table.columns << AccessColumn{"ID", acLong, 4, 0, 0, true}
                  << AccessColumn{"Name", acText, 20, 0, 0, false};
    table.indexes << AccessIndex{"PrimaryKey", AccessIndex::PrimaryKey, {0}, {false}};
    const auto target = ConnectCopyTarget(database.Address(), TestPassword());
    target->BeginTable(table.name, {{}, false, table});
    target->WriteRows(
        {Row{qlonglong(-1794629563), "a"}, Row{qlonglong(-5), "b"}, Row{qlonglong(0), "c"}});
    target->EndTable();
    const auto copy = ConnectTo(database);
    copy->Execute("INSERT INTO \"Random\" (\"Name\") VALUES ('next')");
    EXPECT_EQ(RowTexts(*copy, "SELECT \"ID\" FROM \"Random\" ORDER BY \"ID\""),
              (QStringList{"-1794629563", "-5", "0", "1"}));
}

// An Access file whose names the servers cannot take as they are, served by a stand-in reader
// over a file of no such tables: two table names that agree in their first 64 characters, an
// AutoNumber column of 70 characters, a column named as a PostgreSQL system column, and two
// indexes whose "<table>_<index>" names are the same. Its tables have no rows.
std::unique_ptr<Connection> OpenNamesTheServersCannotTake(const TempDir& dir) {
    const std::string base(64, 'T'), column(70, 'C');
    const std::string catalog = "T\\t" + base + "A\\t0\\t0\\nC\\t" + column +
                                "\\t4\\t4\\t0\\t0\\t1\\n"
                                "C\\txmin\\t10\\t20\\t0\\t0\\t0\\n"
                                "T\\t" +
                                base +
                                "B\\t0\\t0\\nC\\tx\\t4\\t4\\t0\\t0\\t0\\n"
                                "T\\tA_B\\t0\\t0\\nC\\tC\\t4\\t4\\t0\\t0\\t0\\n"
                                "T\\tA\\t0\\t0\\nC\\tB_C\\t4\\t4\\t0\\t0\\t0\\nOK\\n";
    const std::string loaded = "R\\t" + base + "A\\t0\\t0\\t0\\nR\\t" + base +
                               "B\\t0\\t0\\t0\\n"
                               "R\\tA_B\\t0\\t0\\t0\\nR\\tA\\t0\\t0\\t0\\nOK\\n";
    const std::string loader = (dir / "loader.sh").string();
    dir.WriteFile("loader.sh", "#!/bin/sh\n"
                               "printf '" +
                                   catalog +
                                   "'\n"
                                   "while read -r request; do\n"
                                   "  case \"$request\" in\n"
                                   "    *indexes) printf 'I\\t" +
                                   base +
                                   "A\\tPrimaryKey\\tP\\t0\\n"
                                   "I\\tA_B\\tC\\tN\\t0\\nI\\tA\\tB_C\\tN\\t0\\nOK\\n' ;;\n"
                                   "    *queries) printf 'OK\\n' ;;\n"
                                   "    *) printf '" +
                                   loaded +
                                   "' ;;\n"
                                   "  esac\n"
                                   "done\n");
    std::filesystem::permissions(loader, std::filesystem::perms::owner_all);
    auto connection = std::make_unique<Connection>();
    connection->SetLoaderProgram(QString::fromStdString(loader));
    connection->SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    connection->Open();
    return connection;
}

// Names the server would cut short or reads as its own are made to fit before anything is
// written: unique among tables, among a table's columns and where index names must be (for
// PostgreSQL among every relation of the schema, those the server has already included), and
// said in a message and in a table of the server database.
TEST_P(ServerExportTest, NamesAreMadeToFitBeforeAnythingIsWritten) {
    const ScratchDatabase database(Server());
    const auto copy = ConnectTo(database);
    if (Postgres()) { // an index name the copy would otherwise take
        copy->Execute("CREATE TABLE other (y integer)");
        copy->Execute("CREATE INDEX \"A_B_C\" ON other (y)");
    }
    TempDir dir;
    const auto source = OpenNamesTheServersCannotTake(dir);
    ServerExport target(database.Address(), TestPassword());
    ASSERT_TRUE(target.ExistingTables(*source).isEmpty());
    ASSERT_TRUE(target.Run(*source, {}));

    const int limit = Postgres() ? 63 : 64;
    const QString first(limit, 'T'), second = QString(limit - 2, 'T') + "_2", column(limit, 'C');
    QStringList tables = copy->GetTableNames();
    tables.sort();
    EXPECT_EQ(tables, (QStringList{"A", "A_B", first, second, "_tablescope_names"} +
                       (Postgres() ? QStringList{"other"} : QStringList{})));
    const QString systemColumn = Postgres() ? "xmin_" : "xmin";
    EXPECT_EQ(copy->GetFieldNames(first), (QStringList{column, systemColumn}));
    // The AutoNumber numbers under its fitted name.
    copy->Execute("INSERT INTO " + QuoteServerName(first) + " (" + QuoteServerName(systemColumn) +
                  ") VALUES ('a')");
    EXPECT_EQ(
        RowTexts(*copy, "SELECT " + QuoteServerName(column) + " FROM " + QuoteServerName(first)),
        QStringList{"1"});
    const QString indexes =
        Postgres() ? "SELECT indexname FROM pg_indexes WHERE tablename IN ('A', 'A_B') ORDER BY 1"
                   : "SELECT index_name FROM information_schema.statistics WHERE table_schema = "
                     "DATABASE() "
                     "AND table_name IN ('A', 'A_B') ORDER BY 1";
    EXPECT_EQ(RowTexts(*copy, indexes),
              Postgres() ? (QStringList{"A_B_C_2", "A_B_C_3"}) : (QStringList{"B_C", "C"}));

    QStringList changes = RowTexts(
        *copy, "SELECT kind, access_table, access_name, server_name FROM _tablescope_names");
    changes.sort();
    const QString base(64, 'T');
    QStringList expected{"column|" + base + "A|" + QString(70, 'C') + "|" + column,
                         "table|" + base + "A|" + base + "A|" + first,
                         "table|" + base + "B|" + base + "B|" + second};
    if (Postgres())
        expected << "column|" + base + "A|xmin|xmin_"
                 << "index|A_B|C|A_B_C_2"
                 << "index|A|B_C|A_B_C_3";
    expected.sort();
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(target.NamesMessage().contains("table '" + base + "B' is '" + second + "'"))
        << target.NamesMessage().toStdString();
    // Again: the copies are seen under the names they took.
    EXPECT_EQ(target.ExistingTables(*source).size(), 4);
}

// Whether `condition` came true before a generous limit; the server's own state is what is
// waited for, never a time.
bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 600; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A statement of the copy that waits on the server (for a lock another session holds) ends when
// the export is cancelled, as a query's does.
TEST_P(ServerExportTest, ACancelReachesAStatementWaitingOnTheServer) {
    const ScratchDatabase database(Server());
    const auto watcher = ConnectTo(database);
    std::unique_ptr<PostgresSession> pgBlocker;
    std::unique_ptr<MariaDbSession> mariaBlocker;
    QString waiting;
    if (Postgres()) {
        // Another session's table of the same name, not yet committed: CREATE TABLE waits for it.
        pgBlocker = std::make_unique<PostgresSession>(database.Address(), TestPassword(), nullptr);
        pgBlocker->Exec("BEGIN");
        pgBlocker->Exec("CREATE TABLE \"Categories\" (x integer)");
        waiting = "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'tablescope' "
                  "AND wait_event_type = 'Lock'";
    } else {
        // Another session's open transaction has read the table: replacing it waits.
        watcher->Execute("CREATE TABLE \"Categories\" (x integer)");
        mariaBlocker =
            std::make_unique<MariaDbSession>(database.Address(), TestPassword(), nullptr);
        mariaBlocker->Exec("START TRANSACTION");
        mariaBlocker->Exec("SELECT * FROM \"Categories\"");
        waiting = "SELECT count(*) FROM information_schema.PROCESSLIST WHERE STATE LIKE 'Waiting "
                  "for table metadata lock%'";
    }
    ServerExport target(database.Address(), TestPassword());
    WorkMonitor monitor;
    std::promise<QString> ended;
    std::thread exporter([&] {
        try {
            ended.set_value(target.Run(Fixture("Northwind.mdb"), {"Categories"}, {}, &monitor)
                                ? "done"
                                : "cancelled");
        } catch (const EDatabaseError& e) {
            ended.set_value(e.Message());
        }
    });
    const bool waited = Eventually([&] { return RowTexts(*watcher, waiting) != QStringList{"0"}; });
    EXPECT_TRUE(waited) << "the copy never waited on the lock";
    monitor.Cancel();
    std::future<QString> result = ended.get_future();
    const bool stopped = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(stopped) << "the Cancel did not reach the server";
    pgBlocker.reset(); // ends the other session's transaction, which lets a copy that waits go on
    mariaBlocker.reset();
    exporter.join();
    if (stopped) {
        EXPECT_NE(result.get(), "done");
    }
    EXPECT_EQ(PartialTables(*watcher), QStringList{});
}

// MariaDB makes a table outside a transaction: a killed server or connection leaves the copy
// under way behind. The next export removes such copies of sessions that are gone, and says so;
// a copy still under way is left alone.
TEST(ServerExportMariaDb, TheNextExportRemovesWhatAKilledOneLeft) {
    const ScratchDatabase database(MariaDbServer());
    const auto copy = ConnectTo(database);
    const QString live = RowTexts(*copy, "SELECT CONNECTION_ID()").value(0);
    const QString underWay = "~copy-" + live + "-0000abcd";
    for (const QString& table :
         {QString("~copy-0badc0de"), QString("~copy-999999-12345678"), underWay})
        copy->Execute("CREATE TABLE " + QuoteServerName(table) + " (x integer)");
    ServerExport target(database.Address(), TestPassword());
    ASSERT_TRUE(target.Run(Fixture("biblio.mdb"), {}));
    EXPECT_EQ(target.LeftoversRemoved(), (QStringList{"~copy-0badc0de", "~copy-999999-12345678"}));
    EXPECT_TRUE(target.LeftoversMessage().contains("'~copy-0badc0de', '~copy-999999-12345678'"))
        << target.LeftoversMessage().toStdString();
    EXPECT_EQ(PartialTables(*copy), QStringList{underWay});
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerExportTest,
                         testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb), KindName);

// A search path naming a schema with capitals: the tables already there are those of that
// schema, not of the one its name folded to lower case names.
TEST(ServerExportPostgres, TheSchemaIsTheOneTheSearchPathSpells) {
    const ScratchDatabase database(PostgresServer());
    const auto admin = ConnectTo(database);
    admin->Execute("CREATE SCHEMA \"Sales\"");
    admin->Execute("CREATE SCHEMA sales");
    admin->Execute("CREATE TABLE \"Sales\".\"Shippers\" (kept integer)");
    admin->Execute("CREATE TABLE sales.\"Customers\" (kept integer)");
    ServerAddress address = database.Address();
    address.options.append(std::pair<QString, QString>{"options", "-c search_path=\"Sales\""});
    ServerExport target(address, TestPassword());
    EXPECT_EQ(target.ExistingTables(Fixture("Northwind.mdb")), QStringList{"Shippers"});
}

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
