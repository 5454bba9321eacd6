#include "servers/ServerAddress.h"

#include "Exception.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace ts {
namespace {

struct Scheme {
    const char* name;
    ServerKind kind;
};
constexpr Scheme kSchemes[] = {{"postgresql", ServerKind::PostgreSql},
                               {"postgres", ServerKind::PostgreSql},
                               {"mariadb", ServerKind::MariaDb},
                               {"mysql", ServerKind::MariaDb}};

const Scheme* SchemeOf(const QString& text) {
    for (const Scheme& scheme : kSchemes)
        if (text.startsWith(QLatin1String(scheme.name) + QLatin1String("://"), Qt::CaseInsensitive))
            return &scheme;
    return nullptr;
}

const char* const kSecretSettings[] = {"password",       "sslpassword",    "oauth_client_secret",
                                       "passwd",         "tls-passphrase", "tls_passphrase",
                                       "ssl-passphrase", "ssl_passphrase"};

} // namespace

bool IsSecretSetting(QStringView key) {
    for (const char* secret : kSecretSettings)
        if (key.trimmed().compare(QLatin1String(secret), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString WithoutSecrets(const QString& text) {
    static const QRegularExpression setting = [] {
        QStringList names;
        for (const char* secret : kSecretSettings)
            names << QRegularExpression::escape(QLatin1String(secret));
        return QRegularExpression(
            QStringLiteral(R"((\b(?:%1)\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s&;']*))")
                .arg(names.join(u'|')),
            QRegularExpression::CaseInsensitiveOption);
    }();
    static const QRegularExpression urlPassword(QStringLiteral(R"((://[^/@:\s]*:)[^@/\s]*@)"));
    QString shown = text;
    shown.replace(setting, QStringLiteral("\\1***"));
    shown.replace(urlPassword, QStringLiteral("\\1***@"));
    return shown;
}

bool IsServerUrl(const QString& text) {
    return SchemeOf(text.trimmed()) != nullptr;
}

ServerAddress ParseServerUrl(const QString& text) {
    const Scheme* scheme = SchemeOf(text.trimmed());
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!scheme || !url.isValid())
        throw EDatabaseError(QStringLiteral("'%1' is not a server address of the form "
                                            "postgresql://user@host:port/database or "
                                            "mariadb://user@host:port/database.")
                                 .arg(WithoutSecrets(text.trimmed())));
    ServerAddress address;
    address.kind = scheme->kind;
    address.host = url.host(QUrl::FullyDecoded);
    address.port = std::max(url.port(), 0);
    address.user = url.userName(QUrl::FullyDecoded);
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    bool passwordGiven = !url.password().isEmpty();
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (IsSecretSetting(key)) {
            passwordGiven = true;
            continue;
        }
        if (address.kind == ServerKind::MariaDb && key != QLatin1String("socket"))
            throw EDatabaseError(QStringLiteral("The setting '%1' of the address is not known; "
                                                "MariaDB addresses take 'socket' only.")
                                     .arg(key));
        address.options.append({key, value});
    }
    if (passwordGiven)
        throw EDatabaseError(QStringLiteral(
            "The address holds a password, which other users could read in the process list. "
            "Give it in the environment (%1) or in the password file (%2) instead.")
                                 .arg(address.kind == ServerKind::PostgreSql ? QLatin1String("PGPASSWORD")
                                                                            : QLatin1String("MYSQL_PWD"),
                                      address.kind == ServerKind::PostgreSql ? QLatin1String("~/.pgpass")
                                                                            : QLatin1String("~/.my.cnf")));
    return address;
}

QString ServerAddress::Url() const {
    const auto encoded = [](const QString& text, const char* keep = "") {
        return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
    };
    QString url = kind == ServerKind::PostgreSql ? QStringLiteral("postgresql://") : QStringLiteral("mariadb://");
    if (!user.isEmpty())
        url += encoded(user) + u'@';
    url += host.contains(u':') ? u'[' + host + u']' : encoded(host);
    QStringList query;
    // A port without a host (a local socket's) goes with the settings: "//user@:5433" is no URL.
    if (port > 0 && !host.isEmpty())
        url += u':' + QString::number(port);
    else if (port > 0)
        query << QStringLiteral("port=") + QString::number(port);
    url += u'/' + encoded(database);
    for (const auto& [key, value] : options)
        query << encoded(key) + u'=' + encoded(value, "/");
    if (!query.isEmpty())
        url += u'?' + query.join(u'&');
    return url;
}

QString ServerAddress::KindName() const {
    return kind == ServerKind::PostgreSql ? QStringLiteral("PostgreSQL") : QStringLiteral("MariaDB");
}

QString ServerAddress::DisplayName() const {
    QString option; // the socket (MariaDB) or host (PostgreSQL) the settings give
    int port = this->port;
    for (const auto& [key, value] : options) {
        if (key ==
            (kind == ServerKind::PostgreSql ? QLatin1String("host") : QLatin1String("socket")))
            option = value;
        else if (key == QLatin1String("port") && port == 0)
            port = value.toInt();
    }
    // Without a host the clients connect by a local socket; MariaDB's does for "localhost" too.
    QString where;
    bool socket = true;
    if (kind == ServerKind::MariaDb && (host.isEmpty() || host == u"localhost")) {
        where = option.isEmpty() ? QStringLiteral("the local socket")
                                 : QStringLiteral("the socket %1").arg(option);
    } else if (kind == ServerKind::PostgreSql && host.isEmpty() &&
               (option.isEmpty() || option.startsWith(u'/'))) {
        where = option.isEmpty() ? QStringLiteral("the local socket")
                                 : QStringLiteral("the socket in %1").arg(option);
    } else {
        where = host.isEmpty() ? option : host;
        socket = false;
    }
    if (port > 0 && !socket)
        where += u':' + QString::number(port);
    else if (port > 0 && kind == ServerKind::PostgreSql)
        where += QStringLiteral(", port %1").arg(port);
    return QStringLiteral("%1 on %2 (%3)").arg(database.isEmpty() ? QStringLiteral("(default)") : database, where,
                                               KindName());
}

} // namespace ts
