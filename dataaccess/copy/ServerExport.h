#pragma once

#include "copy/DatabaseCopy.h"
#include "servers/ServerAddress.h"

#include <QSet>
#include <memory>

namespace ts {

class Connection;
class ServerCopyTarget;
class ServerNames;

// Copies of Access databases in a database on a PostgreSQL or MariaDB server: every table with
// its columns, primary key, indexes and rows, each table in a transaction of its own.
class ServerExport {
public:
    // Connects to the server; throws EDatabaseError with its message.
    ServerExport(const ServerAddress& target, const QString& password);
    ~ServerExport();

    // Those of the source's tables that the server database has already.
    QStringList ExistingTables(Connection& source);
    // Copies every table of `source`, after removing what unfinished copies of earlier runs left.
    // A table of the server database of a copy's name is replaced when `replace` names it;
    // otherwise that copy fails. A failure throws EDatabaseError naming the table; cancelling
    // `monitor` stops a statement waiting on the server too and returns false; either way the
    // tables copied before stay, and the one under way leaves the server database as it was.
    bool Run(Connection& source, const QStringList& replace, const ExportProgress& progress = {},
             const WorkMonitor* monitor = nullptr);
    // The tables Run copied whole.
    int TablesCopied() const { return copied_; }
    // What the copies could not keep of their values, a line per table.
    QStringList Losses() const;
    // What Run removed of unfinished copies of earlier runs.
    const QStringList& LeftoversRemoved() const { return leftovers_; }
    // "Removed ... left by an export that did not finish: ..."; empty when nothing was.
    QString LeftoversMessage() const;
    // The names Run gave copies in place of names the server could not take, and where they are
    // listed; empty when there were none.
    QString NamesMessage() const;

private:
    // The names the copies of `source`'s tables take; `taken`: names their indexes may not.
    std::shared_ptr<const ServerNames> PlanNames(Connection& source, const QSet<QString>& taken) const;

    ServerAddress address_;
    std::shared_ptr<const ServerNames> names_;
    std::unique_ptr<ServerCopyTarget> target_;
    int copied_ = 0;
    QStringList leftovers_;
};

} // namespace ts
