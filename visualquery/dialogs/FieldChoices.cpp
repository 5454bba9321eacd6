#include "FieldChoices.h"

const QList<ts::TFieldType>& OfferedFieldTypes() {
    using namespace ts;
    static const QList<TFieldType> types = {ftUnknown,  ftString,  ftSmallint, ftInteger, ftWord,
                                            ftBoolean,  ftFloat,   ftCurrency, ftDate,    ftTime,
                                            ftDateTime, ftAutoInc, ftMemo,     ftVariant};
    return types;
}

ts::TFieldType OfferedFieldType(ts::TFieldType engineType) {
    using namespace ts;
    switch (engineType) {
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftGuid:
        return ftString;
    case ftBCD:
    case ftFMTBcd:
        return ftCurrency;
    case ftLargeint:
        return ftInteger;
    case ftTimeStamp:
        return ftDateTime;
    case ftWideMemo:
    case ftFmtMemo:
        return ftMemo;
    default:
        return OfferedFieldTypes().contains(engineType) ? engineType : ftUnknown;
    }
}

const QStringList& AggregationNames() {
    static const QStringList names = {QStringLiteral("(none)"),  QStringLiteral("Row count"),
                                      QStringLiteral("Sum"),     QStringLiteral("Maximum"),
                                      QStringLiteral("Minimum"), QStringLiteral("Average")};
    return names;
}

bool AggregationAllowed(TatSQLGroupFunction function, ts::TFieldType type) {
    using namespace ts;
    if (function == agfNone || function == agfCount)
        return true;
    static const QList<TFieldType> numeric = {ftUnknown, ftSmallint, ftInteger,  ftWord,
                                              ftBoolean, ftFloat,    ftCurrency, ftDate,
                                              ftTime,    ftDateTime, ftAutoInc};
    return numeric.contains(type);
}
