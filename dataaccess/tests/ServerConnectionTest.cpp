// Connections to the private PostgreSQL and MariaDB servers the test fixture starts: the same
// cases on both, each with the server's own SQL.
#include "Exception.h"
#include "ProgramRun.h"
#include "connection/Query.h"
#include "core/RowWindow.h"
#include "servers/ServerAddress.h"
#include "TestDatabases.h"
#include "TestServers.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ts;
using namespace ts::test;

namespace {

struct ServerCase {
    ServerKind kind;
    QStringList createKinds; // a table of the usual column types with one row, and a view on it
    QString concat;          // the server's own way to join texts
    QString millionRows;
    QString envPassword; // the variable the client library reads a password from
};

const ServerCase kPostgres{
    ServerKind::PostgreSql,
    {"DROP VIEW IF EXISTS kind_names", "DROP TABLE IF EXISTS kinds",
     "CREATE TABLE kinds (id integer PRIMARY KEY, name varchar(40), note text, price numeric(10,2), "
     "at timestamp, flag boolean, data bytea, ratio double precision, small smallint, big bigint)",
     "INSERT INTO kinds VALUES (1, 'Anna', 'long note', 12.50, '2024-02-29 13:45:00', true, '\\x0102', 0.25, "
     "3, 9000000000)",
     "CREATE VIEW kind_names AS SELECT name FROM kinds", "CREATE SCHEMA IF NOT EXISTS archive",
     "DROP TABLE IF EXISTS archive.old_kinds", "CREATE TABLE archive.old_kinds (id integer)"},
    "SELECT name || '!' FROM kinds",
    "SELECT i, i * 2 AS twice FROM generate_series(1, 1000000) AS g(i)",
    "PGPASSWORD"};

const ServerCase kMariaDb{
    ServerKind::MariaDb,
    {"DROP VIEW IF EXISTS kind_names", "DROP TABLE IF EXISTS kinds",
     "CREATE TABLE kinds (id INT PRIMARY KEY, name VARCHAR(40), note TEXT, price DECIMAL(10,2), "
     "at DATETIME, flag BOOLEAN, data BLOB, ratio DOUBLE, small SMALLINT, big BIGINT)",
     "INSERT INTO kinds VALUES (1, 'Anna', 'long note', 12.50, '2024-02-29 13:45:00', TRUE, X'0102', 0.25, "
     "3, 9000000000)",
     "CREATE VIEW kind_names AS SELECT name FROM kinds"},
    "SELECT CONCAT(name, '!') FROM kinds",
    "SELECT seq AS i, seq * 2 AS twice FROM seq_1_to_1000000",
    "MYSQL_PWD"};

void PrintTo(const ServerCase& c, std::ostream* out) {
    *out << (c.kind == ServerKind::PostgreSql ? "PostgreSQL" : "MariaDB");
}

class ServerConnection : public testing::TestWithParam<ServerCase> {
protected:
    const TestServer& Server() const { return ServerOf(GetParam().kind); }

    // A statement of the test user, running until cancelled or killed.
    QString Sleep(int seconds) const {
        return (GetParam().kind == ServerKind::PostgreSql ? QStringLiteral("SELECT pg_sleep(%1)")
                                                          : QStringLiteral("SELECT SLEEP(%1)"))
            .arg(seconds);
    }

    // The server's ids of the sessions running `sql` (other than the asking one).
    QStringList SessionsRunning(Connection& admin, const QString& sql) const {
        const QString pattern = QString(sql).replace(u'_', QLatin1String("\\_"));
        return RowTexts(admin, GetParam().kind == ServerKind::PostgreSql
                                   ? QStringLiteral("SELECT pid FROM pg_stat_activity WHERE query LIKE '%%1%' "
                                                    "AND state = 'active' AND pid <> pg_backend_pid()")
                                         .arg(pattern)
                                   : QStringLiteral("SELECT id FROM information_schema.processlist WHERE info "
                                                    "LIKE '%%1%' AND id <> CONNECTION_ID()")
                                         .arg(pattern));
    }

    // The sessions running `sql`, once there are some.
    QStringList WaitUntilRunning(Connection& admin, const QString& sql) const {
        QStringList sessions;
        while ((sessions = SessionsRunning(admin, sql)).isEmpty())
            QThread::yieldCurrentThread();
        return sessions;
    }
};

// Runs work on a thread of its own, as the window does, and cancels it once `running` says the
// statement runs on the server.
class CancelWhenRunning : public WorkRunner {
public:
    void Run(const QString&, WorkMonitor& monitor, const std::function<void()>& work) override {
        monitor.Reset();
        std::exception_ptr error;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            done = true;
        });
        while (!done && running && !running())
            QThread::yieldCurrentThread();
        if (!done && running)
            monitor.Cancel();
        worker.join();
        monitor.Reset();
        if (error)
            std::rethrow_exception(error);
    }

    std::function<bool()> running;
};

TEST_P(ServerConnection, ConnectsWithTheRightPasswordOnlyAndSaysWhyNot) {
    EXPECT_NO_THROW(ConnectAsUser(Server()));

    Connection wrong;
    wrong.SetConnectionString(ServerConnectionString(Server().url));
    wrong.SetPassword(QStringLiteral("not-the-password"));
    const QString refused = ErrorOf([&] { wrong.Open(); });
    EXPECT_TRUE(refused.startsWith("Cannot connect to tsdb on the socket "))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains("password authentication failed") || refused.contains("Access denied"))
        << refused.toStdString();

    // The client library's own source: the environment.
    qputenv(GetParam().envPassword.toLatin1(), TestPassword().toUtf8());
    Connection fromEnvironment;
    fromEnvironment.SetConnectionString(ServerConnectionString(Server().url));
    EXPECT_NO_THROW(fromEnvironment.Open());
    qunsetenv(GetParam().envPassword.toLatin1());

    Connection unknownHost;
    const QString scheme = GetParam().kind == ServerKind::PostgreSql ? "postgresql" : "mariadb";
    unknownHost.SetConnectionString(ServerConnectionString(scheme + "://tsuser@no-such-host.invalid/tsdb"));
    const QString unknown = ErrorOf([&] { unknownHost.Open(); });
    EXPECT_TRUE(unknown.startsWith("Cannot connect to tsdb on no-such-host.invalid")) << unknown.toStdString();
}

TEST_P(ServerConnection, ListsTablesViewsAndFieldsWithTheirTypes) {
    const auto c = ConnectAsUser(Server());
    for (const QString& sql : GetParam().createKinds)
        c->Execute(sql);
    const QStringList tables = c->GetTableNames();
    EXPECT_TRUE(tables.contains("kinds"));
    EXPECT_TRUE(tables.contains("kind_names"));
    if (GetParam().kind == ServerKind::PostgreSql) { // a schema outside the search path
        EXPECT_TRUE(tables.contains("archive.old_kinds")) << tables.join(", ").toStdString();
    }
    const FieldDefs expected{{"id", ftInteger},      {"name", ftString},   {"note", ftMemo},
                             {"price", ftFMTBcd},    {"at", ftDateTime},   {"flag", ftBoolean},
                             {"data", ftBlob},       {"ratio", ftFloat},   {"small", ftSmallint},
                             {"big", ftLargeint}};
    EXPECT_EQ(c->GetFieldDefs("kinds"), expected);
    EXPECT_EQ(c->GetFieldNames("KIND_NAMES"), QStringList{"name"});
    if (GetParam().kind == ServerKind::PostgreSql) {
        EXPECT_EQ(c->GetFieldNames("archive.old_kinds"), QStringList{"id"});
    }
    EXPECT_EQ(ErrorOf([&] { c->GetFieldDefs("no_such_table"); }), "Cannot find the table 'no_such_table'.");
}

TEST_P(ServerConnection, TypedSqlIsTheServersOwnAndChangesData) {
    const auto c = ConnectAsUser(Server());
    for (const QString& sql : GetParam().createKinds)
        c->Execute(sql);
    EXPECT_EQ(RowTexts(*c, "SELECT id, name, note, price, at, ratio, small, big FROM kinds;"),
              QStringList{"1|Anna|long note|12.5|2024-02-29 13:45:00|0.25|3|9000000000"});
    EXPECT_EQ(RowTexts(*c, GetParam().concat), QStringList{"Anna!"});
    // Bytes for binary columns only: a date is text, which the grid shows as a date.
    auto values = c->Prepare("SELECT data, at FROM kinds");
    QVector<Row> rows;
    values->Fetch(1, rows);
    EXPECT_EQ(rows.value(0).value(0).toByteArray(), QByteArray("\x01\x02"));
    EXPECT_EQ(rows.value(0).value(1), QVariant(QStringLiteral("2024-02-29 13:45:00")));

    EXPECT_EQ(c->Execute("INSERT INTO kinds (id, name) VALUES (2, 'Bo'), (3, NULL)"), 2);
    EXPECT_EQ(c->Execute("UPDATE kinds SET small = 7 WHERE id >= 2"), 2);
    EXPECT_EQ(RowTexts(*c, "SELECT id, name, small FROM kinds WHERE id >= 2 ORDER BY id"),
              (QStringList{"2|Bo|7", "3|<null>|7"}));
    // No Access translation: brackets are no delimiters here.
    EXPECT_NE(ErrorOf([&] { c->Prepare("SELECT [name] FROM kinds"); }), "<no error>");
    EXPECT_EQ(ErrorOf([&] { c->Prepare("  ; "); }), "The SQL statement is empty.");
}

TEST_P(ServerConnection, AMillionRowsScrollWithFewRowsHeld) {
    const auto c = ConnectAsUser(Server());
    Query q;
    q.SetConnection(c.get());
    q.SetSQL(GetParam().millionRows);
    q.Open();
    q.FetchAll();
    EXPECT_EQ(q.RowCount(), 1'000'000);
    EXPECT_EQ(q.Rows(999'999).value(1).toLongLong(), 2'000'000);
    EXPECT_EQ(q.Rows(0).value(0).toLongLong(), 1);
    EXPECT_EQ(q.Rows(500'000).value(0).toLongLong(), 500'001);
    EXPECT_EQ(q.Rows(999'998).value(0).toLongLong(), 999'999);
    EXPECT_LE(q.RowsHeld(), RowWindow::kBlockRows * RowWindow::kMaxBlocks);
}

TEST_P(ServerConnection, CancelStopsTheStatementOnTheServerAndTheNextOneRuns) {
    const auto admin = ConnectAsAdmin(Server());
    CancelWhenRunning runner;
    Connection c;
    c.SetRunner(&runner);
    c.SetConnectionString(ServerConnectionString(Server().url));
    c.SetPassword(TestPassword());
    c.Open();
    Query q;
    q.SetConnection(&c);
    q.SetSQL(Sleep(60));
    runner.running = [&] { return !SessionsRunning(*admin, Sleep(60)).isEmpty(); };
    EXPECT_EQ(ErrorOf([&] { q.Open(); }), "Running the query was cancelled.");
    // A killed statement may stay listed a moment after its client was told (MariaDB): it has to
    // leave well before it would have ended by itself.
    const QDeadlineTimer deadline(10'000);
    while (!SessionsRunning(*admin, Sleep(60)).isEmpty() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    EXPECT_TRUE(SessionsRunning(*admin, Sleep(60)).isEmpty());

    runner.running = nullptr;
    q.SetSQL("SELECT 41 + 1");
    q.Open();
    EXPECT_EQ(q.Rows(0).value(0).toInt(), 42);
}

TEST_P(ServerConnection, AServerGoneMidStatementIsAClearErrorNotAHang) {
    const auto admin = ConnectAsAdmin(Server());
    const auto c = ConnectAsUser(Server());
    QString error;
    std::thread statement([&] { error = ErrorOf([&] { c->Execute(Sleep(61)); }); });
    for (const QString& session : WaitUntilRunning(*admin, Sleep(61)))
        admin->Execute(GetParam().kind == ServerKind::PostgreSql ? "SELECT pg_terminate_backend(" + session + ")"
                                                                  : "KILL CONNECTION " + session);
    statement.join();
    EXPECT_TRUE(error.contains("connection", Qt::CaseInsensitive)) << error.toStdString();
    const QString next = ErrorOf([&] { c->Execute("SELECT 1"); });
    EXPECT_TRUE(next.contains("connection", Qt::CaseInsensitive)) << next.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerConnection, testing::Values(kPostgres, kMariaDb),
                         [](const testing::TestParamInfo<ServerCase>& info) {
                             return info.param.kind == ServerKind::PostgreSql ? "PostgreSQL" : "MariaDB";
                         });

TEST(ServerAddress, ReadsTheUrlFormsAndRefusesPasswords) {
    const ServerAddress pg = ParseServerUrl("postgresql://ann@db.example.com:5433/sales?sslmode=require");
    EXPECT_EQ(pg.kind, ServerKind::PostgreSql);
    EXPECT_EQ(pg.host, "db.example.com");
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.user, "ann");
    EXPECT_EQ(pg.database, "sales");
    EXPECT_EQ(pg.options.value(0), (std::pair<QString, QString>{"sslmode", "require"}));
    EXPECT_EQ(pg.DisplayName(), "sales on db.example.com:5433 (PostgreSQL)");
    // A socket connection names its socket, never localhost.
    const std::pair<const char*, const char*> names[] = {
        {"postgresql://ann@/sales?host=/run/pg&port=5433",
         "sales on the socket in /run/pg, port 5433 (PostgreSQL)"},
        {"postgresql://ann@/sales", "sales on the local socket (PostgreSQL)"},
        {"postgresql://ann@localhost/sales", "sales on localhost (PostgreSQL)"},
        {"mariadb://bob@localhost/shop?socket=/run/my.sock",
         "shop on the socket /run/my.sock (MariaDB)"},
        {"mariadb://bob@localhost/shop", "shop on the local socket (MariaDB)"},
        {"mariadb://bob@db.example.com:3307/shop", "shop on db.example.com:3307 (MariaDB)"},
    };
    for (const auto& [url, name] : names)
        EXPECT_EQ(ParseServerUrl(url).DisplayName(), name) << url;
    EXPECT_EQ(ParseServerUrl(pg.Url()).options, pg.options);

    const ServerAddress local = ParseServerUrl("mysql://bob@localhost/shop?socket=/run/my%20sql.sock");
    EXPECT_EQ(local.kind, ServerKind::MariaDb);
    EXPECT_EQ(local.port, 0);
    EXPECT_EQ(local.options.value(0).second, "/run/my sql.sock");
    EXPECT_EQ(ParseServerUrl(local.Url()).options, local.options);
    EXPECT_EQ(ParseServerUrl("postgres:///tsdb?service=books").options.value(0).second, "books");

    for (const char* withPassword :
         {"postgresql://ann:secret@host/db", "mariadb://bob:secret@host/db",
          "postgresql://ann@host/db?password=secret",
          "postgresql://ann@host/db?sslmode=require&sslpassword=secret",
          "postgresql://ann@host/db?SSLPassword=secret",
          "postgresql://ann@host/db?oauth_client_secret=secret",
          "mariadb://bob@host/db?password=secret", "mariadb://bob@host/db?passwd=secret",
          "mariadb://bob@host/db?tls-passphrase=secret"}) {
        const QString message = ErrorOf([&] { ParseServerUrl(withPassword); });
        EXPECT_TRUE(message.startsWith("The address holds a password")) << withPassword;
        EXPECT_FALSE(message.contains("secret")) << withPassword;
    }
    // No message repeats a secret, whatever form it came in.
    for (const char* invalid :
         {"postgresql://ann:secret@host:port/db", "postgresql://ann@[host/db?sslpassword=secret"}) {
        const QString message = ErrorOf([&] { ParseServerUrl(invalid); });
        EXPECT_TRUE(message.contains("is not a server address")) << message.toStdString();
        EXPECT_FALSE(message.contains("secret")) << message.toStdString();
    }
    const std::pair<QString, QString> shown[] = {
        {"host=db password=secret dbname=x", "host=db password=*** dbname=x"},
        {"host=db PASSWORD = 'sec ret' user=a", "host=db PASSWORD = *** user=a"},
        {"x?sslpassword=secret&sslmode=require", "x?sslpassword=***&sslmode=require"},
        {"postgresql://ann:secret@host/db", "postgresql://ann:***@host/db"},
        {"/home/ann/password.mdb", "/home/ann/password.mdb"},
    };
    for (const auto& [text, without] : shown)
        EXPECT_EQ(WithoutSecrets(text), without) << text.toStdString();
    EXPECT_FALSE(IsServerUrl("/home/ann/postgresql.mdb"));
    EXPECT_TRUE(ErrorOf([&] { ParseServerUrl("mariadb://bob@host/db?sslmode=on"); }).contains("socket"));
}

TEST(ServerCommandLine, QueriesByUrlWithPasswordsFromTheEnvironmentAndNeverShowsThem) {
    const QString password = TestPassword();
    struct Case {
        QString url, envName, envValue;
        int status;
        QString out, errStart;
    };
    const QString pgWithPassword = QString(PostgresServer().url).replace("tsuser@", "tsuser:" + password + "@");
    const Case cases[] = {
        {PostgresServer().url, "PGPASSWORD", password, 0, "n,t\r\n7,x\r\n", ""},
        {MariaDbServer().url, "MYSQL_PWD", password, 0, "n,t\r\n7,x\r\n", ""},
        {PostgresServer().url, "PGPASSWORD", password + "x", 1, "",
         "Cannot connect to tsdb on the socket "},
        {MariaDbServer().url, "MYSQL_PWD", password + "x", 1, "",
         "Cannot connect to tsdb on the socket "},
        {pgWithPassword, "PGPASSWORD", "", 1, "", "The address holds a password"},
        {QString(PostgresServer().url) + "&sslpassword=" + password, "PGPASSWORD", "", 1, "",
         "The address holds a password"},
        {"host=localhost password=" + password + " dbname=tsdb", "PGPASSWORD", "", 1, "",
         "Could not find file"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunTablescope({"--query", "SELECT 7 AS n, 'x' AS t", c.url}, c.envName, c.envValue);
        SCOPED_TRACE(c.url.toStdString() + " " + c.envName.toStdString());
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(c.errStart.isEmpty() ? run.err.isEmpty() : run.err.startsWith(c.errStart))
            << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(password) || run.err.contains(password)) << run.err.toStdString();
    }
}

} // namespace
