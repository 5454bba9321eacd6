#pragma once

#include "core/AccessTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ts {

struct ParsedCatalog {
    QList<AccessTable> tables;
    qint64 lostEntries = 0; // rows of the catalog that could not be read
};

// The lines of a loader's answer, each split into its fields; blank lines and the closing "OK"
// are left out.
QList<QStringList> AnswerLines(const QByteArray& loaderOutput);

// The catalog lines the loader prints ("T\t...", "C\t...", "X\t..." and "L\t..."); throws
// EDatabaseError on lines that do not fit, with a message to follow "could not be read: ".
ParsedCatalog ParseCatalog(const QByteArray& loaderOutput);
// Adds the index lines the loader prints ("I\t<table>\t...") to the tables they name.
void ParseIndexes(const QByteArray& loaderOutput, QList<AccessTable>& tables);

// CREATE TABLE for the empty work-database copy of an Access table.
QString CreateTableSql(const AccessTable& table);
// CREATE TABLE with the primary key, then CREATE INDEX for the other indexes: a standalone copy.
// Index names are prefixed with the table's, since a SQLite file names its indexes once.
QStringList CreateTableWithIndexesSql(const AccessTable& table);

} // namespace ts
