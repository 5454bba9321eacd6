#pragma once

#include "servers/ServerAddress.h"
#include "core/WorkControl.h"

#include <QByteArray>
#include <memory>

struct pg_conn;
struct pg_result;
struct pg_cancel;

namespace ts {

using PgResult = std::unique_ptr<pg_result, void (*)(pg_result*)>;

// One connection to a PostgreSQL server, shared by its engine and the cursors on it. The
// password, when given, is passed to the client library and kept nowhere else; without one the
// library's own sources apply (PGPASSWORD, the password file, the service file).
class PostgresSession {
public:
    // Throws EDatabaseError with the server's or the library's message.
    PostgresSession(const ServerAddress& address, const QString& password,
                    std::shared_ptr<const WorkMonitor> monitor);
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    pg_conn* Handle() const { return conn_; }
    // Runs `sql` by the simple protocol; throws EDatabaseError unless it succeeded. A Cancel of
    // the monitor cancels it on the server.
    PgResult Exec(const QByteArray& sql) const;
    // Runs `send` (a PQsend... call), then waits for its one result as Exec does.
    PgResult Run(const std::function<int(pg_conn*)>& send) const;
    // Throws EDatabaseError with the message of a failed `result`.
    void Check(const PgResult& result) const;
    QString LastError() const;

private:
    pg_conn* conn_ = nullptr;
    pg_cancel* cancel_ = nullptr;
    std::shared_ptr<const WorkMonitor> monitor_;
};

} // namespace ts
