#pragma once

#include <QString>

namespace ts {

// Data-layer field types. The ordinals are stored in string-list object slots and must not move.
enum TFieldType : int {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval
};

inline constexpr int kFieldTypeCount = ftOraInterval + 1;

// The identifier of a field type ("ftWideString"); "ftUnknown" for an out-of-range value.
QString FieldTypeName(TFieldType type);

// The field type named by an identifier, compared without regard to case; ftUnknown if none.
TFieldType FieldTypeFromName(const QString& name);

} // namespace ts
