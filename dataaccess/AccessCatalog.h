#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ts {

struct AccessColumn {
    QString name;
    int type = 0; // libmdb's column type code
    int size = 0;
    int precision = 0;
    int scale = 0;
    bool autoNumber = false;
};

struct AccessIndex {
    enum Kind { PrimaryKey, Unique, Plain };
    QString name;
    Kind kind = Plain;
    QList<int> columns; // positions in the table's columns
    QList<bool> descending;
};

struct AccessTable {
    QString name;
    qint64 storedRows = 0;
    QList<AccessColumn> columns;
    bool hidden = false; // kept out of the table list, queryable by name
    QString unreadable;  // why the definition could not be read; empty when it was
    QList<AccessIndex> indexes; // as far as the file records them
};

// Access column type codes as the loader reports them.
enum AccessColumnType {
    acBoolean = 0x01, acByte = 0x02, acInteger = 0x03, acLong = 0x04, acCurrency = 0x05,
    acSingle = 0x06, acDouble = 0x07, acDateTime = 0x08, acBinary = 0x09, acText = 0x0a,
    acOle = 0x0b, acMemo = 0x0c, acGuid = 0x0f, acNumeric = 0x10
};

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
