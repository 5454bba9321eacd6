#pragma once

#include "Connection.h"
#include "ServerAddress.h"

#include <QString>
#include <memory>

namespace ts::test {

// One of the private servers the test fixture started (scripts/test-servers.sh).
struct TestServer {
    ServerKind kind;
    QString url;      // the test user, who needs the password
    QString adminUrl; // the administrator, by the socket without one
};

const TestServer& PostgresServer();
const TestServer& MariaDbServer();
const TestServer& ServerOf(ServerKind kind);
// The test user's password, made anew for every run of the fixture.
QString TestPassword();

// A connection of the test user (with the password) or of the administrator.
std::unique_ptr<Connection> ConnectAsUser(const TestServer& server);
std::unique_ptr<Connection> ConnectAsAdmin(const TestServer& server);
// Runs statements as the administrator.
void AdminExecute(const TestServer& server, const QStringList& statements);

} // namespace ts::test
