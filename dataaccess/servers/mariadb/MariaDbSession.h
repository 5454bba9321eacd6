#pragma once

#include "servers/ServerAddress.h"
#include "core/WorkControl.h"

#include <QByteArray>
#include <functional>
#include <memory>

struct st_mysql;

namespace ts {

// One connection to a MariaDB or MySQL server, shared by its engine and the cursors on it.
// Without a password the client library's own sources apply (its option files, MYSQL_PWD); a
// given one stays in memory, for the second connection that cancels a running statement.
class MariaDbSession {
public:
    // Throws EDatabaseError with the server's or the library's message.
    MariaDbSession(const ServerAddress& address, const QString& password,
                   std::shared_ptr<const WorkMonitor> monitor);
    ~MariaDbSession();
    MariaDbSession(const MariaDbSession&) = delete;
    MariaDbSession& operator=(const MariaDbSession&) = delete;

    st_mysql* Handle() const { return mysql_; }
    // Runs `call` (a blocking call on the connection, nonzero when it failed) so that a Cancel of
    // the monitor stops the statement on the server; throws EDatabaseError with `error()` when
    // it failed.
    void Run(const std::function<int()>& call, const std::function<QString()>& error,
             const std::function<unsigned()>& errorNumber) const;
    // Runs `sql` without a result set of interest.
    void Exec(const QByteArray& sql) const;

private:
    st_mysql* Connect() const;

    ServerAddress address_;
    QByteArray password_;
    std::shared_ptr<const WorkMonitor> monitor_;
    st_mysql* mysql_ = nullptr;
    unsigned long threadId_ = 0;
};

} // namespace ts
