#include "TestServers.h"

#include "ConnectionString.h"
#include "Exception.h"

#include <QFile>
#include <QHash>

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

} // namespace ts::test
