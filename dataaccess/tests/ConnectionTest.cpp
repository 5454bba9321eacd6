#include "Exception.h"
#include "TempDir.h"
#include "TestDatabases.h"
#include "connection/ConnectionString.h"
#include "connection/Query.h"
#include "sqlite/SqliteFileEngine.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

QString PathIn(const TempDir& dir, const std::string& name) {
    return QString::fromStdString((dir / name).string());
}

} // namespace

TEST(ConnectionString, IsReadLeniently) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a b.mdb;Persist Security Info=False",
         "Microsoft.Jet.OLEDB.4.0", "C:\\a b.mdb"},
        {" data source = /tmp/x.mdb ; PROVIDER = Microsoft.Jet.OLEDB.4.0 ;", "Microsoft.Jet.OLEDB.4.0", "/tmp/x.mdb"},
        {"Provider=P;Data Source=\"/tmp/a;b.mdb\";Mode=Read", "P", "/tmp/a;b.mdb"},
        {"Data Source='/q.mdb'", "", "/q.mdb"},
        {"junk;Provider=P;=x;Data Source=", "P", ""},
        {"", "", ""},
    };
    for (const auto& [text, provider, source] : cases) {
        const ConnectionSettings s = ParseConnectionString(text);
        EXPECT_EQ(s.provider, provider) << text.toStdString();
        EXPECT_EQ(s.dataSource, source) << text.toStdString();
    }
}

TEST(Connection, OpenFailuresSayWhatIsWrongAndLeaveItClosed) {
    TempDir dir;
    dir.WriteFile("notes.txt", "Just some text, not a database.\n");
    dir.WriteFile("empty.mdb", "");
    const QString missing = PathIn(dir, "missing.mdb"), text = PathIn(dir, "notes.txt"),
                  empty = PathIn(dir, "empty.mdb");
    const std::pair<QString, QString> cases[] = {
        {"", "No database is selected: the connection string is empty."},
        {AccessConnectionString(""), "No database file name was given."},
        {"Provider=SQLOLEDB;Data Source=x",
         "The provider 'SQLOLEDB' is not supported; use Microsoft.Jet.OLEDB.4.0."},
        {AccessConnectionString(missing), "Could not find file '" + missing + "'."},
        // Server settings typed where a file goes: the message never repeats their secret.
        {AccessConnectionString("host=db sslpassword=Sekrit password='Se cret' dbname=x"),
         "Could not find file 'host=db sslpassword=*** password=*** dbname=x'."},
        {AccessConnectionString(QString::fromStdString(dir.Path().string())),
         "'" + QString::fromStdString(dir.Path().string()) + "' is a folder, not a database file."},
        {AccessConnectionString(text),
         "'" + text + "' is not a database file: it is neither an Access nor a SQLite database."},
        {AccessConnectionString(empty),
         "'" + empty + "' is not a database file: it is neither an Access nor a SQLite database."},
    };
    Connection c;
    for (const auto& [connectionString, message] : cases) {
        c.SetConnectionString(connectionString);
        EXPECT_EQ(ErrorOf([&] { c.SetConnected(true); }), message) << connectionString.toStdString();
        EXPECT_FALSE(c.Connected());
    }
    EXPECT_EQ(ErrorOf([&] { c.GetTableNames(); }), cases[std::size(cases) - 1].second);
}

TEST(Connection, ClosingSignalsOnceAndANewStringClosesFirst) {
    Connection c;
    QSignalSpy disconnected(&c, &Connection::Disconnected);
    c.SetConnectionString(AccessConnectionString(FixturePath("biblio.mdb")));
    c.SetConnected(true);
    EXPECT_TRUE(c.Connected());
    c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(c.GetTableNames().first(), "Categories"); // opens on demand
    c.Close();
    c.Close();
    EXPECT_EQ(disconnected.count(), 2);
}

TEST(ConnectionString, BuiltForAnyFileNameAndReadBack) {
    EXPECT_EQ(AccessConnectionString("/data/nw.mdb"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/nw.mdb;Persist Security Info=False");
    for (const QString name : {"/d/a;Provider=Other.mdb", " spaced .mdb", "say \"x\";y.mdb", "'q'.mdb",
                               "/plain/Northwind.mdb", ""}) {
        const ConnectionSettings s = ParseConnectionString(AccessConnectionString(name));
        EXPECT_EQ(s.dataSource, name);
        EXPECT_EQ(s.provider, kJetProvider);
    }
}

TEST(Connection, DatasetsCloseBeforeTheWorkFolderGoes) {
    TempDir temp;
    const std::optional<QByteArray> oldTemp =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", QByteArray::fromStdString(temp.Path().string()));
    const auto restore = qScopeGuard([&] { oldTemp ? qputenv("TMPDIR", *oldTemp) : qunsetenv("TMPDIR"); });
    const auto workFiles = [&] {
        return QDir(QString::fromStdString(temp.Path().string()))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
    };
    Connection c;
    Query q;
    q.SetConnection(&c);
    q.SetSQL("SELECT * FROM Shippers");
    c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    q.Open();
    ASSERT_EQ(workFiles(), 1);
    int seen = 0;
    QObject::connect(&c, &Connection::Disconnected, [&] {
        ++seen;
        EXPECT_FALSE(q.Active()); // told first
        EXPECT_FALSE(c.Connected());
        EXPECT_EQ(workFiles(), 1) << "the work folder went before the datasets were told";
    });
    c.Close();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(workFiles(), 0);
}

// The names a saved query's view gives its columns: those Access gives, none twice, each the
// column it names.
TEST(SqliteFile, ColumnsAreNamedAsAccessNamesThem) {
    TempDir dir;
    const QString path = PathIn(dir, "names.db");
    CreateSqliteFile(path, "CREATE TABLE t (a, a1, [Ratio 1:2]); CREATE TABLE u (a, c);"
                           "INSERT INTO t VALUES (1, 2, 3); INSERT INTO u VALUES (4, 5);");
    SqliteFileEngine engine(path, nullptr);
    const std::pair<const char*, QStringList> cases[] = {
        {"SELECT [Ratio 1:2] FROM t", {"Ratio 1:2"}},
        {"SELECT a1 AS x, a AS x, a AS x1 FROM t", {"x", "x2", "x1"}},
        {"SELECT * FROM t AS e1, t AS e2",
         {"e1.a", "e1.a1", "e1.Ratio 1:2", "e2.a", "e2.a1", "e2.Ratio 1:2"}},
        {"SELECT * FROM t e1 INNER JOIN u ON e1.a = u.a", {"e1.a", "a1", "Ratio 1:2", "u.a", "c"}},
        {"SELECT e1.a, e2.a FROM t e1 INNER JOIN t e2 ON e1.a = e2.a", {"e1.a", "e2.a"}},
        {"SELECT t.a, u.a, c FROM t, u", {"t.a", "u.a", "c"}},
        {"SELECT a + 1, c * 2 AS d, 'x', Null FROM u", {"Expr1000", "d", "Expr1001", "Expr1002"}},
        {"SELECT Expr1000, a + 1 FROM (SELECT 1 AS Expr1000, a FROM t)", {"Expr1000", "Expr1001"}},
        {"SELECT DISTINCT TOP 5 u.*, t.a FROM t, u", {"u.a", "c", "t.a"}},
    };
    for (const auto& [sql, names] : cases)
        EXPECT_EQ(engine.DistinctColumnNamesOf(sql), names) << sql;
}

TEST(SqliteFile, IsReadWriteWithItsOwnCatalog) {
    TempDir dir;
    const QString path = PathIn(dir, "shop.db");
    CreateSqliteFile(path, "CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Price REAL,"
                           " Added DATETIME, Note TEXT, Data BLOB, Flag BOOLEAN, Amount CURRENCY);"
                           "CREATE VIEW Cheap AS SELECT Name FROM Items WHERE Price < 2;"
                           "CREATE TABLE [Order Lines] (x);");
    auto c = OpenConnection(path);
    EXPECT_EQ(c->GetTableNames(), (QStringList{"Items", "Cheap", "Order Lines"}));
    QStringList types;
    for (const FieldDef& f : c->GetFieldDefs("items"))
        types << FieldTypeName(f.DataType);
    EXPECT_EQ(types.join(u' '), "ftInteger ftWideString ftFloat ftDateTime ftWideString ftBlob ftBoolean ftBCD");
    EXPECT_EQ(c->GetFieldNames("Cheap"), QStringList{"Name"});

    EXPECT_EQ(c->Execute("INSERT INTO Items (Name, Price, Added) VALUES ('Pen', 1.5, #2024-02-29#)"), 1);
    EXPECT_EQ(c->Execute("INSERT INTO [Order Lines] VALUES ('a' & Null)"), 1);
    EXPECT_EQ(c->Execute("UPDATE Items SET Price = Price * 2 WHERE Name = 'Pen'"), 1);
    EXPECT_EQ(RowTexts(*c, "SELECT Name, Price, Year(Added) FROM Items"), QStringList{"Pen|3|2024"});
    EXPECT_EQ(RowTexts(*c, "SELECT * FROM Cheap"), QStringList{});
    EXPECT_EQ(RowTexts(*c, "SELECT x FROM [Order Lines]"), QStringList{"a"});
    c->Close();
    EXPECT_EQ(RowTexts(*OpenConnection(path), "SELECT Count(*) FROM Items"), QStringList{"1"});
}

TEST(SqliteFile, SqlErrorsCarrySqlitesText) {
    TempDir dir;
    const QString path = PathIn(dir, "e.db");
    CreateSqliteFile(path, "CREATE TABLE t (a);");
    auto c = OpenConnection(path);
    const std::pair<QString, QString> cases[] = {
        {"SELECT nope FROM t", "no such column: nope"},
        {"SELECT [nope] FROM t WHERE [a] = 1", "no such column: nope"}, // never the string 'nope'
        {"SELEC a FROM t", "near \"SELEC\": syntax error"},
        {"", "The SQL statement is empty."},
        {"  ; ", "The SQL statement is empty."},
        {"SELECT a FROM t; DELETE FROM t", "Characters found after end of SQL statement."},
    };
    for (const auto& [sql, message] : cases)
        EXPECT_EQ(ErrorOf([&] { c->Prepare(sql); }), message) << sql.toStdString();
    EXPECT_EQ(RowTexts(*c, "SELECT Count(*) FROM t;"), QStringList{"0"});
}
