#pragma once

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
    acOle = 0x0b, acMemo = 0x0c, acGuid = 0x0f, acNumeric = 0x10, acComplex = 0x12,
    acLargeNumber = 0x13, acExtendedDate = 0x14
};

// Whether the reader knows how values of the type are stored; it shows others as their bytes.
bool KnownColumnType(int type);

} // namespace ts
