#include "servers/ServerAddress.h"

#include "Exception.h"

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

} // namespace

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
                                 .arg(url.toDisplayString(QUrl::RemovePassword)));
    ServerAddress address;
    address.kind = scheme->kind;
    address.host = url.host(QUrl::FullyDecoded);
    address.port = std::max(url.port(), 0);
    address.user = url.userName(QUrl::FullyDecoded);
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    bool passwordGiven = !url.password().isEmpty();
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        passwordGiven = passwordGiven || key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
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
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        where += u':' + QString::number(port);
    return QStringLiteral("%1 on %2 (%3)").arg(database.isEmpty() ? QStringLiteral("(default)") : database, where,
                                               KindName());
}

} // namespace ts
