#pragma once

#include "connection/Connection.h"
#include "servers/ServerAddress.h"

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

// A new empty database of the test user on `server`, dropped again when this goes: tests that
// make tables of fixed names run side by side.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const TestServer& server);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const TestServer& Server() const { return scratch_; }
    ServerAddress Address() const { return ParseServerUrl(scratch_.url); }
    QString Name() const { return name_; }

private:
    const TestServer& server_;
    QString name_;
    TestServer scratch_;
};

} // namespace ts::test
