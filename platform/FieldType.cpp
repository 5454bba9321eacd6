#include "FieldType.h"

#include "TextCompare.h"

#include <array>

namespace ts {
namespace {

constexpr std::array<const char*, kFieldTypeCount> kNames = {
    "ftUnknown",      "ftString",      "ftSmallint", "ftInteger",       "ftWord",
    "ftBoolean",      "ftFloat",       "ftCurrency", "ftBCD",           "ftDate",
    "ftTime",         "ftDateTime",    "ftBytes",    "ftVarBytes",      "ftAutoInc",
    "ftBlob",         "ftMemo",        "ftGraphic",  "ftFmtMemo",       "ftParadoxOle",
    "ftDBaseOle",     "ftTypedBinary", "ftCursor",   "ftFixedChar",     "ftWideString",
    "ftLargeint",     "ftADT",         "ftArray",    "ftReference",     "ftDataSet",
    "ftOraBlob",      "ftOraClob",     "ftVariant",  "ftInterface",     "ftIDispatch",
    "ftGuid",         "ftTimeStamp",   "ftFMTBcd",   "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval"};

} // namespace

QString FieldTypeName(TFieldType type) {
    const int i = static_cast<int>(type);
    return QString::fromLatin1(i >= 0 && i < kFieldTypeCount ? kNames[i] : kNames[0]);
}

TFieldType FieldTypeFromName(const QString& name) {
    for (int i = 0; i < kFieldTypeCount; ++i) {
        if (SameText(name, QString::fromLatin1(kNames[i])))
            return static_cast<TFieldType>(i);
    }
    return ftUnknown;
}

} // namespace ts
