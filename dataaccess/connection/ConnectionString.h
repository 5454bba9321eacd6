#pragma once

#include <QString>

namespace ts {

struct ConnectionSettings {
    QString provider;
    QString dataSource;
};

// Reads "Key=Value;..." leniently: any order, keys without regard to case, blanks around keys
// and values trimmed, values optionally in single or double quotes (a quoted value may hold ';').
ConnectionSettings ParseConnectionString(const QString& text);

// The provider names that select the engines: Access and SQLite files, database servers.
inline constexpr char kJetProvider[] = "Microsoft.Jet.OLEDB.4.0";
inline constexpr char kServerProvider[] = "Tablescope.Server";

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;Persist Security Info=False", the file name
// quoted when it holds a ';' or surrounding blanks, so that ParseConnectionString reads it back.
QString AccessConnectionString(const QString& file);

// "Provider=Tablescope.Server;Data Source=<url>" for a server URL (postgresql://, mariadb://).
QString ServerConnectionString(const QString& url);

// The connection string of a file or, for a server URL, of the server.
QString DatabaseConnectionString(const QString& fileOrUrl);

} // namespace ts
