#include "connection/Connection.h"

#include "access/AccessEngine.h"
#include "connection/ConnectionString.h"
#include "core/DatabaseFile.h"
#include "Exception.h"
#include "servers/mariadb/MariaDbEngine.h"
#include "servers/postgres/PostgresEngine.h"
#include "servers/mariadb/MariaDbEngine.h"
#include "servers/postgres/PostgresEngine.h"
#include "core/RowCursor.h"
#include "sqlite/SqliteFileEngine.h"
#include "TextCompare.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <optional>
#include <optional>

namespace ts {

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() = default;

void Connection::SetConnectionString(const QString& value) {
    if (value == connectionString_)
        return;
    Close();
    connectionString_ = value;
}

void Connection::SetConnected(bool value) {
    if (value)
        Open();
    else
        Close();
}

void Connection::Open() {
    if (engine_)
        return;
    failedOpen_ = {};
    const ConnectionSettings settings = ParseConnectionString(connectionString_);
    if (connectionString_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No database is selected: the connection string is empty."));
    const bool server = SameText(settings.provider, QString::fromLatin1(kServerProvider));
    if (!server && !SameText(settings.provider, QString::fromLatin1(kJetProvider)))
        throw EDatabaseError(QStringLiteral("The provider '%1' is not supported; use %2.")
                                 .arg(settings.provider, QLatin1String(kJetProvider)));
    const std::optional<ServerAddress> address =
        server ? std::optional(ParseServerUrl(settings.dataSource)) : std::nullopt;
    std::shared_ptr<DatabaseEngine> engine;
    // Without a runner nobody listens or cancels: the engine need not check (a script's query).
    const std::shared_ptr<const WorkMonitor> monitor = runner_ ? monitor_ : nullptr;
    const QString name = address ? address->DisplayName()
                                 : WithoutSecrets(QFileInfo(settings.dataSource).fileName());
    try {
        RunLong(QStringLiteral("Opening %1").arg(name), [&] {
            if (address && address->kind == ServerKind::PostgreSql)
                engine = std::make_shared<PostgresEngine>(*address, password_, monitor);
            else if (address)
                engine = std::make_shared<MariaDbEngine>(*address, password_, monitor);
            else if (DetectDatabaseFile(settings.dataSource) == DatabaseFileKind::Sqlite)
                engine = std::make_shared<SqliteFileEngine>(settings.dataSource, monitor);
            else
                engine = std::make_shared<AccessEngine>(settings.dataSource, limits_, failedOpen_,
                                                        monitor, loaderProgram_, cache_);
        });
    } catch (const EDatabaseError& e) {
        // Server settings typed where a file goes ("host=... password=..."): messages name the
        // file, never the secret.
        const QString shown = WithoutSecrets(e.Message());
        if (shown == e.Message())
            throw;
        throw EDatabaseError(shown);
    }
    if (!engine_) // a timer's open may have run while this one waited for its turn
        engine_ = std::move(engine);
}

void Connection::RunLong(const QString& title, const std::function<void()>& work) {
    if (!runner_ || workThread_.load() == std::this_thread::get_id()) {
        work();
        return;
    }
    // A work that a Cancel stopped ends by an exception; one that finished in spite of a late
    // Cancel keeps its result.
    bool cancelled = false;
    Q_EMIT WorkStarting();
    const auto ended = qScopeGuard([this] { Q_EMIT WorkEnded(); });
    try {
        runner_->Run(title, *monitor_, [&] {
            workThread_ = std::this_thread::get_id();
            const auto leave = qScopeGuard([&] { workThread_ = std::thread::id(); });
            try {
                work();
            } catch (...) {
                cancelled = monitor_->Cancelled();
                throw;
            }
        });
    } catch (const Exception&) {
        if (!cancelled)
            throw;
        throw EDatabaseError(QStringLiteral("%1 was cancelled.").arg(title));
    }
}

void Connection::Close() {
    if (!engine_)
        return;
    // The datasets close while the engine and its work folder still exist; it goes after them.
    std::shared_ptr<DatabaseEngine> engine = std::move(engine_);
    Q_EMIT Disconnected();
    // Going may take a while: an Access engine keeps what it read in the cache.
    if (engine.use_count() == 1) {
        try {
            RunLong(QStringLiteral("Closing the database"), [&] { engine.reset(); });
        } catch (const Exception&) {
            // what a close could not keep is read again next time
        }
    }
}

QStringList Connection::GetTableNames() {
    Open();
    return engine_->TableNames();
}

QStringList Connection::GetFieldNames(const QString& table) {
    QStringList names;
    for (const FieldDef& field : GetFieldDefs(table))
        names << field.Name;
    return names;
}

QList<SavedQuery> Connection::GetSavedQueries() {
    Open();
    QList<SavedQuery> queries;
    RunLong(QStringLiteral("Reading the saved queries"), [&] { queries = engine_->SavedQueries(); });
    return queries;
}

void Connection::SetParameterValues(const QHash<QString, QString>& values) {
    Open();
    QHash<QString, QString> byName;
    for (auto value = values.begin(); value != values.end(); ++value)
        byName.insert(value.key().toLower(), value.value());
    engine_->SetParameterValues(byName);
}

FieldDefs Connection::GetFieldDefs(const QString& table) {
    Open();
    // A saved query's columns may need rows: a crosstab's without a list of its column values.
    FieldDefs fields;
    RunLong(QStringLiteral("Reading the columns of %1").arg(table),
            [&] { fields = engine_->FieldDefsOf(table); });
    return fields;
}

TableDefinition Connection::GetTableDefinition(const QString& table) {
    Open();
    return engine_->DefinitionOf(table);
}

std::unique_ptr<RowCursor> Connection::Prepare(const QString& sql) {
    Open();
    std::unique_ptr<RowCursor> cursor;
    RunLong(QStringLiteral("Running the query"), [&] { cursor = engine_->Prepare(sql); });
    return cursor;
}

int Connection::Execute(const QString& sql) {
    Open();
    int changed = 0;
    RunLong(QStringLiteral("Running the statement"), [&] { changed = engine_->Prepare(sql)->Execute(); });
    return changed;
}

QStringList Connection::Warnings() const {
    return engine_ ? engine_->Warnings() : failedOpen_.Lines();
}

bool Connection::DataLost() const {
    return engine_ && engine_->DataLost();
}

} // namespace ts
