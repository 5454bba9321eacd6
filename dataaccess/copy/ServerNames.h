#pragma once

#include "core/AccessTable.h"
#include "servers/ServerAddress.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace ts {

// The names the copies of Access tables take on a server, chosen for every table before any is
// written: a name the server would cut short (PostgreSQL: 63 bytes; MariaDB: 64 characters) is
// cut here to a name no other of its kind has; a column the server reserves for itself
// (PostgreSQL's xmin, ctid, ...) gets a suffix; index names are unique where the server wants
// them (PostgreSQL: among all the schema's relations; MariaDB: within their table).
class ServerNames {
public:
    struct Change {
        QString kind;  // "table", "column", "index"
        QString table; // the Access table
        QString accessName;
        QString serverName;
    };

    // `taken`: names the server database has already that no copy may take (relations the copy
    // does not replace, compared without regard to case where the server does).
    ServerNames(ServerKind kind, const QList<AccessTable>& tables, const QSet<QString>& taken);

    QString Table(const QString& table) const;
    // The table with the server's names for itself, its columns and its indexes.
    AccessTable Renamed(const AccessTable& table) const;
    // Every name that is not the Access name, in the order of the tables.
    const QList<Change>& Changes() const { return changes_; }

private:
    QString Fit(const QString& name, QSet<QString>& used) const;

    ServerKind kind_;
    QHash<QString, AccessTable> renamed_; // by the Access table's name
    QList<Change> changes_;
};

} // namespace ts
