#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace ts {

enum class ServerKind { PostgreSql, MariaDb };

// Where a server database is: "postgresql://user@host:port/database?key=value" or the same with
// "mariadb://" (or "mysql://"). Never holds a password: that comes from the client's own
// environment and files, or is asked for and kept in memory only.
struct ServerAddress {
    ServerKind kind = ServerKind::PostgreSql;
    QString host; // empty for the client's default (a local socket)
    int port = 0; // 0 for the default
    QString database;
    QString user; // empty for the client's default
    // Further settings from the query part, in order: for PostgreSQL its connection keywords
    // ("host" for a socket folder, "service", "sslmode", ...), for MariaDB "socket".
    QList<std::pair<QString, QString>> options;

    QString Url() const;
    // "tsdb on db.example.com:5433 (PostgreSQL)", "tsdb on the socket in /run/postgresql (PostgreSQL)",
    // for titles and labels.
    QString DisplayName() const;
    QString KindName() const;
};

// Whether `text` starts like a server URL (a file name never does).
bool IsServerUrl(const QString& text);

// Throws EDatabaseError when `text` is no server URL of the forms above, or holds a password or
// another secret (which the process list would show).
ServerAddress ParseServerUrl(const QString& text);

// Whether `key` is a setting of either client library that carries a secret: libpq's password,
// sslpassword and oauth_client_secret, the MariaDB client's password, passwd and TLS passphrase.
bool IsSecretSetting(QStringView key);
// `text` (an address, a file name, connection settings, a message quoting them) with a URL's
// password and the value of every secret setting ("key=value", quoted or not) as "***".
QString WithoutSecrets(const QString& text);

} // namespace ts
