#include "AccessCatalog.h"

#include "AccessCollation.h"
#include "ColumnTypes.h"
#include "Exception.h"
#include "LoaderProtocol.h"
#include "SqliteDatabase.h"

namespace ts {

ParsedCatalog ParseCatalog(const QByteArray& loaderOutput) {
    ParsedCatalog catalog;
    QList<AccessTable>& tables = catalog.tables;
    const auto bad = [] { return EDatabaseError(QStringLiteral("The Access catalog could not be read.")); };
    for (const QByteArray& line : loaderOutput.split('\n')) {
        QStringList parts;
        for (const std::string& field : SplitFields(line.toStdString()))
            parts << QString::fromStdString(field);
        if (parts[0] == u"T" && parts.size() == 4) {
            tables.append({parts[1], parts[2].toLongLong(), {}, parts[3] == u"1", {}});
        } else if (parts[0] == u"X" && parts.size() == 3) {
            tables.append({parts[1], 0, {}, false, parts[2]});
        } else if (parts[0] == u"L" && parts.size() == 2) {
            catalog.lostEntries = parts[1].toLongLong();
        } else if (parts[0] == u"C" && parts.size() == 7) {
            if (tables.isEmpty() || !tables.last().unreadable.isEmpty())
                throw bad();
            tables.last().columns.append({parts[1], parts[2].toInt(), parts[3].toInt(),
                                          parts[4].toInt(), parts[5].toInt(), parts[6] == u"1"});
        } else if (!line.isEmpty() && line != "OK") {
            throw bad();
        }
    }
    return catalog;
}

QString CreateTableSql(const AccessTable& table) {
    QStringList columns;
    for (const AccessColumn& column : table.columns) {
        const bool text = column.type == acText || column.type == acMemo;
        columns << QuoteIdentifier(column.name) + u' ' + DeclaredTypeOf(column) +
                       (text ? QStringLiteral(" COLLATE ") + QLatin1String(kAccessTextCollation) : QString());
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(table.name), columns.join(u", "));
}

} // namespace ts
