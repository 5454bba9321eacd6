#include "servers/mariadb/MariaDbEngine.h"

#include "Exception.h"
#include "servers/mariadb/MariaDbCursor.h"
#include "servers/mariadb/MariaDbSession.h"
#include "servers/ServerStatement.h"
#include "TextCompare.h"

#include <mysql.h>

namespace ts {

MariaDbEngine::MariaDbEngine(const ServerAddress& address, const QString& password,
                             std::shared_ptr<const WorkMonitor> monitor)
    : session_(std::make_shared<MariaDbSession>(address, password, std::move(monitor))) {}

MariaDbEngine::~MariaDbEngine() = default;

QStringList MariaDbTableNames(const std::shared_ptr<MariaDbSession>& session) {
    MariaDbCursor tables(session, "SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() ORDER BY table_name");
    QVector<Row> rows;
    tables.Fetch(std::numeric_limits<int>::max(), rows);
    QStringList names;
    for (const Row& row : rows)
        names << row.value(0).toString();
    return names;
}

QStringList MariaDbEngine::TableNames() const {
    return MariaDbTableNames(session_);
}

FieldDefs MariaDbEngine::FieldDefsOf(const QString& table) {
    const QStringList tables = TableNames();
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const QString& name) { return SameText(name, table); });
    if (found == tables.end())
        throw EDatabaseError(QStringLiteral("Cannot find the table '%1'.").arg(table));
    const QString quoted = u'`' + QString(*found).replace(u'`', QLatin1String("``")) + u'`';
    return MariaDbCursor::Describe(*session_, ("SELECT * FROM " + quoted).toUtf8());
}

TableDefinition MariaDbEngine::DefinitionOf(const QString&) {
    throw EDatabaseError(QStringLiteral("A server database is not copied into SQLite files."));
}

std::unique_ptr<RowCursor> MariaDbEngine::Prepare(const QString& sql) {
    return std::make_unique<MariaDbCursor>(session_, ServerStatement(sql));
}

} // namespace ts
