#include "sqlite/ColumnTypes.h"

#include "core/AccessTable.h"
#include "TextCompare.h"

#include <sqlite3.h>

namespace ts {
namespace {

struct DeclaredType {
    const char* name;
    TFieldType type;
};

// Exact names first; a declared type not listed is classified by SQLite's affinity words.
constexpr DeclaredType kDeclaredTypes[] = {
    {"VARCHAR", ftWideString},  {"LONGTEXT", ftWideMemo},   {"TINYINT", ftWord},
    {"SMALLINT", ftSmallint},   {"INTEGER", ftInteger},     {"INT", ftInteger},
    {"COUNTER INTEGER", ftAutoInc}, {"BIGINT", ftLargeint}, {"SINGLE FLOAT", ftFloat},
    {"DOUBLE", ftFloat},        {"FLOAT", ftFloat},         {"REAL", ftFloat},
    {"CURRENCY", ftBCD},        {"MONEY", ftBCD},           {"DECIMAL", ftFMTBcd},
    {"NUMERIC", ftFMTBcd},      {"DATETIME", ftDateTime},   {"TIMESTAMP", ftDateTime},
    {"DATETIME2", ftTimeStamp}, {"DATE", ftDate},           {"TIME", ftTime},           {"BOOLEAN", ftBoolean},
    {"BIT", ftBoolean},         {"OLEBLOB", ftBlob},        {"BLOB", ftBlob},
    {"VARBINARY", ftVarBytes},  {"GUID", ftGuid},           {"TEXT", ftWideString},
    {"CLOB", ftWideMemo},       {"MEMO", ftWideMemo},
};

} // namespace

QString DeclaredTypeOf(const AccessColumn& column) {
    switch (column.type) {
    case acBoolean: return QStringLiteral("BOOLEAN");
    case acByte: return QStringLiteral("TINYINT");
    case acInteger: return QStringLiteral("SMALLINT");
    case acLong: return column.autoNumber ? QStringLiteral("COUNTER INTEGER") : QStringLiteral("INTEGER");
    case acCurrency: return QStringLiteral("CURRENCY");
    case acSingle: return QStringLiteral("SINGLE FLOAT");
    case acDouble: return QStringLiteral("DOUBLE");
    case acDateTime: return QStringLiteral("DATETIME");
    case acBinary: return QStringLiteral("VARBINARY(%1)").arg(column.size);
    case acText: return QStringLiteral("VARCHAR(%1)").arg(column.size);
    case acOle: return QStringLiteral("OLEBLOB");
    case acMemo: return QStringLiteral("LONGTEXT");
    case acGuid: return QStringLiteral("GUID");
    case acNumeric: return QStringLiteral("DECIMAL");
    case acLargeNumber: return QStringLiteral("BIGINT");
    case acExtendedDate: return QStringLiteral("DATETIME2");
    case acComplex: return QStringLiteral("BLOB");
    default: return QStringLiteral("TEXT"); // the stored bytes as hex

    }
}

TFieldType FieldTypeOfDeclared(const QString& declaredType) {
    const QString upper = AsciiUpperCase(declaredType.section(u'(', 0, 0).trimmed());
    for (const auto& known : kDeclaredTypes)
        if (upper == QLatin1String(known.name))
            return known.type;
    if (upper.isEmpty())
        return ftUnknown;
    if (upper.contains(u"INT"))
        return ftInteger;
    if (upper.contains(u"CHAR") || upper.contains(u"TEXT"))
        return ftWideString;
    if (upper.contains(u"CLOB"))
        return ftWideMemo;
    if (upper.contains(u"BLOB"))
        return ftBlob;
    if (upper.contains(u"REAL") || upper.contains(u"FLOA") || upper.contains(u"DOUB"))
        return ftFloat;
    return ftFMTBcd;
}

int FloatPrecisionOfDeclared(const QString& declaredType) {
    return AsciiUpperCase(declaredType.trimmed()) == QLatin1String("SINGLE FLOAT") ? 7 : 15;
}

TFieldType FieldTypeOfValue(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER: return ftInteger;
    case SQLITE_FLOAT: return ftFloat;
    case SQLITE_BLOB: return ftBlob;
    default: return ftWideString;
    }
}

} // namespace ts
