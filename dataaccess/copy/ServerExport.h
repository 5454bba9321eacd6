#pragma once

#include "copy/DatabaseCopy.h"
#include "servers/ServerAddress.h"

#include <memory>

namespace ts {

class Connection;
class ServerCopyTarget;

// Copies of Access databases in a database on a PostgreSQL or MariaDB server: every table with
// its columns, primary key, indexes and rows, each table in a transaction of its own.
class ServerExport {
public:
    // Connects to the server; throws EDatabaseError with its message.
    ServerExport(const ServerAddress& target, const QString& password);
    ~ServerExport();

    // Those of the source's tables that the server database has already.
    QStringList ExistingTables(Connection& source);
    // Copies every table of `source`. A table of the server database of a copy's name is
    // replaced when `replace` names it; otherwise that copy fails. A failure throws
    // EDatabaseError naming the table, a cancellation returns false; either way the tables
    // copied before stay, and the one under way leaves the server database as it was.
    bool Run(Connection& source, const QStringList& replace, const ExportProgress& progress = {},
             const CancelToken* cancel = nullptr);
    // The tables Run copied whole.
    int TablesCopied() const { return copied_; }
    // What the copies could not keep of their values, a line per table.
    QStringList Losses() const;

private:
    ServerAddress address_;
    std::unique_ptr<ServerCopyTarget> target_;
    int copied_ = 0;
};

} // namespace ts
