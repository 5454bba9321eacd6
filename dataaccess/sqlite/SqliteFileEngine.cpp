#include "sqlite/SqliteFileEngine.h"

#include "sqlite/ColumnTypes.h"
#include "Exception.h"
#include "SqlQuoting.h"
#include "sqlite/SqliteDatabase.h"
#include "TextCompare.h"

#include <sqlite3.h>

namespace ts {

SqliteFileEngine::SqliteFileEngine(const QString& path, std::shared_ptr<const WorkMonitor> monitor)
    : SqlEngine(std::make_shared<SqliteDatabase>(path, false), std::move(monitor)) {}

QStringList SqliteFileEngine::TableNames() const {
    QStringList names;
    const auto statement = Database().Prepare("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    sqlite3_stmt* raw = statement.get();
    int rc = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    if (rc != SQLITE_DONE)
        throw EDatabaseError(Database().LastError());
    return names;
}

FieldDefs SqliteFileEngine::FieldDefsOf(const QString& table) {
    const QStringList tables = TableNames();
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const QString& name) { return SameText(name, table); });
    if (found == tables.end())
        throw EDatabaseError(QStringLiteral("Cannot find the table '%1'.").arg(table));
    const auto statement = Database().Prepare((QStringLiteral("SELECT * FROM ") + QuoteSqliteName(*found)).toUtf8());
    sqlite3_stmt* raw = statement.get();
    FieldDefs fields;
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
        const QString declared = QString::fromUtf8(sqlite3_column_decltype(raw, i));
        fields.append({QString::fromUtf8(sqlite3_column_name(raw, i)),
                       declared.isEmpty() ? ftVariant : FieldTypeOfDeclared(declared),
                       FloatPrecisionOfDeclared(declared)});
    }
    return fields;
}

TableDefinition SqliteFileEngine::DefinitionOf(const QString& table) {
    // The table or view first, then its indexes; indexes SQLite makes itself have no SQL.
    const auto statement = Database().Prepare(
        "SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE "
        "AND sql IS NOT NULL ORDER BY type <> 'table' AND type <> 'view', rowid");
    sqlite3_stmt* raw = statement.get();
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(raw, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
    TableDefinition definition;
    int rc = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        if (definition.createSql.isEmpty())
            definition.view = type == u"view";
        definition.createSql << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
    }
    if (rc != SQLITE_DONE)
        throw EDatabaseError(Database().LastError());
    if (definition.createSql.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot find the table '%1'.").arg(table));
    return definition;
}

} // namespace ts
