#include "servers/mariadb/MariaDbSession.h"

#include "Exception.h"

#include <QScopeGuard>
#include <errmsg.h>
#include <mysql.h>

namespace ts {

MariaDbSession::MariaDbSession(const ServerAddress& address, const QString& password,
                               std::shared_ptr<const WorkMonitor> monitor)
    : address_(address), password_(password.toUtf8()), monitor_(std::move(monitor)), mysql_(Connect()) {
    threadId_ = mysql_thread_id(mysql_);
    // Standard SQL's quoting, as the builder writes it: double quotes delimit names, and a
    // backslash in a string is a character like any other (a value cannot end its string).
    Exec("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), 'ANSI_QUOTES', 'NO_BACKSLASH_ESCAPES')");
}

MariaDbSession::~MariaDbSession() {
    mysql_close(mysql_);
}

MYSQL* MariaDbSession::Connect() const {
    MYSQL* mysql = mysql_init(nullptr);
    // The option files' [client] group, as the server's own client reads them.
    mysql_options(mysql, MYSQL_READ_DEFAULT_GROUP, "client");
    const unsigned timeout = 10;
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    QByteArray socket;
    for (const auto& [key, value] : address_.options)
        if (key == QLatin1String("socket"))
            socket = value.toUtf8();
    const QByteArray host = address_.host.toUtf8(), user = address_.user.toUtf8(),
                     database = address_.database.toUtf8();
    const auto orNull = [](const QByteArray& text) { return text.isEmpty() ? nullptr : text.constData(); };
    if (!mysql_real_connect(mysql, orNull(host), orNull(user), orNull(password_), orNull(database),
                            static_cast<unsigned>(address_.port), orNull(socket), 0)) {
        const QString message = QString::fromUtf8(mysql_error(mysql));
        mysql_close(mysql);
        throw EDatabaseError(QStringLiteral("Cannot connect to %1: %2").arg(address_.DisplayName(), message));
    }
    return mysql;
}

void MariaDbSession::Run(const std::function<int()>& call, const std::function<QString()>& error,
                         const std::function<unsigned()>& errorNumber) const {
    // The action first, then the check: a Cancel in between is seen by one or the other.
    if (monitor_) {
        monitor_->OnCancel([this] {
            try {
                MYSQL* killer = Connect();
                const QByteArray kill = "KILL QUERY " + QByteArray::number(quint64(threadId_));
                mysql_real_query(killer, kill.constData(), static_cast<unsigned long>(kill.size()));
                mysql_close(killer);
            } catch (const Exception&) {
                // the server is gone: the statement ends by itself
            }
        });
    }
    const auto done = qScopeGuard([this] {
        if (monitor_)
            monitor_->OnCancel({});
    });
    if (monitor_ && monitor_->Cancelled())
        throw EDatabaseError(QStringLiteral("The statement was cancelled."));
    if (call() == 0)
        return;
    const unsigned number = errorNumber();
    const QString message = error();
    if (number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST)
        throw EDatabaseError(QStringLiteral("The connection to the server was lost: %1").arg(message));
    throw EDatabaseError(message);
}

void MariaDbSession::Exec(const QByteArray& sql) const {
    Run([&] { return mysql_real_query(mysql_, sql.constData(), static_cast<unsigned long>(sql.size())); },
        [this] { return QString::fromUtf8(mysql_error(mysql_)); }, [this] { return mysql_errno(mysql_); });
    if (MYSQL_RES* result = mysql_store_result(mysql_))
        mysql_free_result(result);
}

} // namespace ts
