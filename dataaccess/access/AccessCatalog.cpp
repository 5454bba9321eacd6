#include "access/AccessCatalog.h"

#include "access/sql/AccessCollation.h"
#include "sqlite/ColumnTypes.h"
#include "Exception.h"
#include "access/reader/LoaderProtocol.h"
#include "SqlQuoting.h"
#include "sqlite/SqliteDatabase.h"

#include <algorithm>

namespace ts {
namespace {

EDatabaseError BadCatalog() {
    return EDatabaseError(QStringLiteral("the reader's answer does not have the form it should"));
}

// "I\t<table>\t<name>\t<P|U|N>\t<position>[-],..."
AccessIndex ParseIndex(const QStringList& parts, qsizetype columnCount) {
    AccessIndex index;
    index.name = parts[2];
    index.kind = parts[3] == u"P" ? AccessIndex::PrimaryKey
               : parts[3] == u"U" ? AccessIndex::Unique
                                  : AccessIndex::Plain;
    for (QString key : parts[4].split(u',')) {
        const bool descending = key.endsWith(u'-');
        if (descending)
            key.chop(1);
        bool ok = false;
        const int position = key.toInt(&ok);
        if (!ok || position < 0 || position >= columnCount)
            throw BadCatalog();
        index.columns << position;
        index.descending << descending;
    }
    return index;
}

QString ColumnSql(const AccessColumn& column) {
    // Access compares text without regard to case.
    const bool text = column.type == acText || column.type == acMemo;
    return QuoteSqliteName(column.name) + u' ' + DeclaredTypeOf(column) +
           (text ? QStringLiteral(" COLLATE NOCASE") : QString());
}

QString KeyList(const AccessTable& table, const AccessIndex& index) {
    QStringList keys;
    for (qsizetype k = 0; k < index.columns.size(); ++k)
        keys << QuoteSqliteName(table.columns[index.columns[k]].name) +
                    (index.descending[k] ? QStringLiteral(" DESC") : QString());
    return keys.join(u", ");
}

} // namespace

QList<QStringList> AnswerLines(const QByteArray& loaderOutput) {
    QList<QStringList> lines;
    for (const QByteArray& line : loaderOutput.split('\n')) {
        if (line.isEmpty() || line == "OK")
            continue;
        QStringList parts;
        for (const std::string& field : SplitFields(line.toStdString()))
            parts << QString::fromStdString(field);
        lines << parts;
    }
    return lines;
}

ParsedCatalog ParseCatalog(const QByteArray& loaderOutput) {
    ParsedCatalog catalog;
    QList<AccessTable>& tables = catalog.tables;
    for (const QStringList& parts : AnswerLines(loaderOutput)) {
        if (parts[0] == u"T" && parts.size() == 4) {
            tables.append({parts[1], parts[2].toLongLong(), {}, parts[3] != u"0", {}, {}});
        } else if (parts[0] == u"X" && parts.size() == 3) {
            tables.append({parts[1], 0, {}, false, parts[2], {}});
        } else if (parts[0] == u"L" && parts.size() == 2) {
            catalog.lostEntries = parts[1].toLongLong();
        } else if (parts[0] == u"C" && parts.size() == 7) {
            if (tables.isEmpty() || !tables.last().unreadable.isEmpty())
                throw BadCatalog();
            tables.last().columns.append({parts[1], parts[2].toInt(), parts[3].toInt(),
                                          parts[4].toInt(), parts[5].toInt(), parts[6] == u"1"});
        } else {
            throw BadCatalog();
        }
    }
    return catalog;
}

void ParseIndexes(const QByteArray& loaderOutput, QList<AccessTable>& tables) {
    for (const QStringList& parts : AnswerLines(loaderOutput)) {
        if (parts[0] != u"I" || parts.size() != 5)
            throw BadCatalog();
        const QString& name = parts[1];
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [&](const AccessTable& t) { return t.name == name; });
        if (table == tables.end())
            throw BadCatalog();
        table->indexes.append(ParseIndex(parts, table->columns.size()));
    }
}

QString CreateTableSql(const AccessTable& table) {
    QStringList columns;
    for (const AccessColumn& column : table.columns) {
        const bool text = column.type == acText || column.type == acMemo;
        columns << QuoteSqliteName(column.name) + u' ' + DeclaredTypeOf(column) +
                       (text ? QStringLiteral(" COLLATE ") + QLatin1String(kAccessTextCollation) : QString());
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteSqliteName(table.name), columns.join(u", "));
}

QStringList CreateTableWithIndexesSql(const AccessTable& table) {
    QStringList definitions;
    for (const AccessColumn& column : table.columns)
        definitions << ColumnSql(column);
    QStringList indexes;
    bool keyed = false;
    for (const AccessIndex& index : table.indexes) {
        if (index.kind == AccessIndex::PrimaryKey && !keyed) {
            definitions << QStringLiteral("PRIMARY KEY (%1)").arg(KeyList(table, index));
            keyed = true;
            continue;
        }
        indexes << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(index.kind == AccessIndex::Plain ? QString() : QStringLiteral("UNIQUE "),
                            QuoteSqliteName(table.name + u'_' + index.name),
                            QuoteSqliteName(table.name), KeyList(table, index));
    }
    return QStringList{QStringLiteral("CREATE TABLE %1 (%2)")
                           .arg(QuoteSqliteName(table.name), definitions.join(u", "))} +
           indexes;
}

} // namespace ts
