#include "servers/postgres/PostgresEngine.h"

#include "Exception.h"
#include "servers/postgres/PostgresCursor.h"
#include "servers/postgres/PostgresSession.h"
#include "servers/ServerStatement.h"
#include "TextCompare.h"

#include <libpq-fe.h>

namespace ts {

PostgresEngine::PostgresEngine(const ServerAddress& address, const QString& password,
                               std::shared_ptr<const WorkMonitor> monitor)
    : session_(std::make_shared<PostgresSession>(address, password, std::move(monitor))) {}

PostgresEngine::~PostgresEngine() = default;

QStringList PostgresEngine::TableNames() const {
    // Tables the search path finds by their own names first, then the others qualified.
    const PgResult result = session_->Exec(
        "SELECT c.relname, n.nspname, pg_table_is_visible(c.oid), "
        "quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND NOT c.relispartition "
        "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%' "
        "ORDER BY 3 DESC, 2, 1");
    const PGresult* r = result.get();
    QStringList names;
    quotedNames_.clear();
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString table = QString::fromUtf8(PQgetvalue(r, i, 0));
        const bool visible = PQgetvalue(r, i, 2)[0] == 't';
        const QString name = visible ? table : QString::fromUtf8(PQgetvalue(r, i, 1)) + u'.' + table;
        names << name;
        quotedNames_.insert(name, PQgetvalue(r, i, 3));
    }
    return names;
}

FieldDefs PostgresEngine::FieldDefsOf(const QString& table) {
    if (!quotedNames_.contains(table))
        TableNames();
    auto found = quotedNames_.constFind(table);
    for (auto i = quotedNames_.constBegin(); found == quotedNames_.constEnd() && i != quotedNames_.constEnd(); ++i)
        if (SameText(i.key(), table))
            found = i;
    if (found == quotedNames_.constEnd())
        throw EDatabaseError(QStringLiteral("Cannot find the table '%1'.").arg(table));
    return PostgresCursor::Describe(*session_, "SELECT * FROM " + found.value());
}

TableDefinition PostgresEngine::DefinitionOf(const QString&) {
    throw EDatabaseError(QStringLiteral("A server database is not copied into SQLite files."));
}

std::unique_ptr<RowCursor> PostgresEngine::Prepare(const QString& sql) {
    return std::make_unique<PostgresCursor>(session_, ServerStatement(sql));
}

} // namespace ts
