#include "Connection.h"

#include "AccessEngine.h"
#include "ConnectionString.h"
#include "DatabaseFile.h"
#include "Exception.h"
#include "RowCursor.h"
#include "SqliteFileEngine.h"
#include "TextCompare.h"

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
    if (!SameText(settings.provider, QString::fromLatin1(kJetProvider)))
        throw EDatabaseError(QStringLiteral("The provider '%1' is not supported; use %2.")
                                 .arg(settings.provider, QLatin1String(kJetProvider)));
    if (DetectDatabaseFile(settings.dataSource) == DatabaseFileKind::Sqlite)
        engine_ = std::make_shared<SqliteFileEngine>(settings.dataSource);
    else
        engine_ = std::make_shared<AccessEngine>(settings.dataSource, limits_, failedOpen_);
}

void Connection::Close() {
    if (!engine_)
        return;
    // The datasets close while the engine and its work folder still exist; it goes after them.
    const std::shared_ptr<SqlEngine> engine = std::move(engine_);
    Q_EMIT Disconnected();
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

FieldDefs Connection::GetFieldDefs(const QString& table) {
    Open();
    return engine_->FieldDefsOf(table);
}

TableDefinition Connection::GetTableDefinition(const QString& table) {
    Open();
    return engine_->DefinitionOf(table);
}

std::unique_ptr<RowCursor> Connection::Prepare(const QString& sql) {
    Open();
    return engine_->Prepare(sql);
}

int Connection::Execute(const QString& sql) {
    return Prepare(sql)->Execute();
}

QStringList Connection::Warnings() const {
    return engine_ ? engine_->Warnings() : failedOpen_.Lines();
}

bool Connection::DataLost() const {
    return engine_ && engine_->DataLost();
}

} // namespace ts
