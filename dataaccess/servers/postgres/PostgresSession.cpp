#include "servers/postgres/PostgresSession.h"

#include "Exception.h"

#include <QScopeGuard>
#include <libpq-fe.h>

#include <vector>

namespace ts {

PostgresSession::PostgresSession(const ServerAddress& address, const QString& password,
                                 std::shared_ptr<const WorkMonitor> monitor)
    : monitor_(std::move(monitor)) {
    // Keywords rather than the URL text: values need no escaping, and the password stays out of
    // any string the program keeps.
    std::vector<QByteArray> keys{"connect_timeout", "client_encoding", "application_name"};
    std::vector<QByteArray> values{"10", "UTF8", "tablescope"};
    const auto set = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    set("host", address.host);
    set("port", address.port > 0 ? QString::number(address.port) : QString());
    set("dbname", address.database);
    set("user", address.user);
    for (const auto& [key, value] : address.options)
        set(key.toUtf8().constData(), value);
    set("password", password);
    std::vector<const char*> keyArray, valueArray;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyArray.push_back(keys[i].constData());
        valueArray.push_back(values[i].constData());
    }
    keyArray.push_back(nullptr);
    valueArray.push_back(nullptr);
    conn_ = PQconnectdbParams(keyArray.data(), valueArray.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = LastError();
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDatabaseError(QStringLiteral("Cannot connect to %1: %2").arg(address.DisplayName(), message));
    }
    cancel_ = PQgetCancel(conn_);
    // The server's notices ("table ... does not exist, skipping") are no errors: not printed.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

PostgresSession::~PostgresSession() {
    PQfreeCancel(cancel_);
    PQfinish(conn_);
}

QString PostgresSession::LastError() const {
    // One line: the library breaks its messages and indents the hints.
    return QString::fromUtf8(PQerrorMessage(conn_)).simplified();
}

void PostgresSession::Check(const PgResult& result) const {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return;
    QString message = result ? QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY))
                             : QString();
    if (message.isEmpty())
        message = LastError();
    if (PQstatus(conn_) == CONNECTION_BAD)
        message = QStringLiteral("The connection to the server was lost: %1").arg(message);
    throw EDatabaseError(message);
}

PgResult PostgresSession::Run(const std::function<int(pg_conn*)>& send) const {
    // The action first, then the check: a Cancel in between is seen by one or the other.
    if (monitor_) {
        pg_cancel* cancel = cancel_;
        monitor_->OnCancel([cancel] {
            char error[256];
            PQcancel(cancel, error, sizeof error);
        });
    }
    const auto done = qScopeGuard([this] {
        if (monitor_)
            monitor_->OnCancel({});
    });
    if (monitor_ && monitor_->Cancelled())
        throw EDatabaseError(QStringLiteral("The statement was cancelled."));
    if (!send(conn_))
        Check(PgResult(nullptr, PQclear));
    // The last result is the statement's; the ones before it (none for one statement) go.
    PgResult last(nullptr, PQclear);
    while (PGresult* next = PQgetResult(conn_))
        last.reset(next);
    Check(last);
    return last;
}

PgResult PostgresSession::Exec(const QByteArray& sql) const {
    return Run([&](pg_conn* conn) { return PQsendQuery(conn, sql.constData()); });
}

} // namespace ts
