#include "TestServers.h"

#include "connection/ConnectionString.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <atomic>

namespace ts::test {
namespace {

const QHash<QString, QString>& Settings() {
    static const QHash<QString, QString> settings = [] {
        QHash<QString, QString> read;
        QFile file(QStringLiteral(TS_BINARY_DIR "/test-servers.env"));
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("The test servers are not running: %1 is missing.").arg(file.fileName()));
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                read.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).remove(u'\''));
        }
        return read;
    }();
    return settings;
}

} // namespace

const TestServer& PostgresServer() {
    static const TestServer server{ServerKind::PostgreSql, Settings().value("TS_PG_URL"),
                                   Settings().value("TS_PG_ADMIN_URL")};
    return server;
}

const TestServer& MariaDbServer() {
    static const TestServer server{ServerKind::MariaDb, Settings().value("TS_MARIADB_URL"),
                                   Settings().value("TS_MARIADB_ADMIN_URL")};
    return server;
}

const TestServer& ServerOf(ServerKind kind) {
    return kind == ServerKind::PostgreSql ? PostgresServer() : MariaDbServer();
}

QString TestPassword() {
    return Settings().value("TS_TEST_PASSWORD");
}

std::unique_ptr<Connection> ConnectAsUser(const TestServer& server) {
    auto connection = std::make_unique<Connection>();
    connection->SetConnectionString(ServerConnectionString(server.url));
    connection->SetPassword(TestPassword());
    connection->Open();
    return connection;
}

std::unique_ptr<Connection> ConnectAsAdmin(const TestServer& server) {
    auto connection = std::make_unique<Connection>();
    connection->SetConnectionString(ServerConnectionString(server.adminUrl));
    connection->Open();
    return connection;
}

void AdminExecute(const TestServer& server, const QStringList& statements) {
    const auto connection = ConnectAsAdmin(server);
    for (const QString& sql : statements)
        connection->Execute(sql);
}

ScratchDatabase::ScratchDatabase(const TestServer& server) : server_(server) {
    static std::atomic<int> made{0};
    name_ = QStringLiteral("scratch_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    const QString database = QStringLiteral("/%1?").arg(name_);
    scratch_ = {server.kind, QString(server.url).replace(QStringLiteral("/tsdb?"), database),
                QString(server.adminUrl).replace(QStringLiteral("/tsdb?"), database)};
    if (server.kind == ServerKind::PostgreSql)
        AdminExecute(server, {QStringLiteral("CREATE DATABASE %1 OWNER tsuser").arg(name_)});
    else
        AdminExecute(server, {QStringLiteral("CREATE DATABASE %1").arg(name_),
                              QStringLiteral("GRANT ALL ON %1.* TO tsuser@localhost").arg(name_)});
}

ScratchDatabase::~ScratchDatabase() {
    try {
        AdminExecute(server_, {server_.kind == ServerKind::PostgreSql
                                   ? QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_)
                                   : QStringLiteral("DROP DATABASE %1").arg(name_)});
    } catch (const Exception&) {
        // the servers go at the end of the run anyway
    }
}

} // namespace ts::test
