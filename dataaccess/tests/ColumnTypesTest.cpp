#include "access/AccessCatalog.h"
#include "sqlite/ColumnTypes.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(ColumnTypes, AccessColumnsMapToTheProvidersFieldTypes) {
    const std::pair<AccessColumn, TFieldType> cases[] = {
        {{"a", acText, 50}, ftWideString},   {{"a", acMemo}, ftWideMemo},
        {{"a", acByte}, ftWord},             {{"a", acInteger}, ftSmallint},
        {{"a", acLong}, ftInteger},          {{"a", acLong, 4, 0, 0, true}, ftAutoInc},
        {{"a", acSingle}, ftFloat},          {{"a", acDouble}, ftFloat},
        {{"a", acCurrency}, ftBCD},          {{"a", acNumeric, 17, 18, 2}, ftFMTBcd},
        {{"a", acDateTime}, ftDateTime},     {{"a", acBoolean}, ftBoolean},
        {{"a", acOle}, ftBlob},              {{"a", acBinary, 16}, ftVarBytes},
        {{"a", acGuid}, ftGuid},
    };
    for (const auto& [column, type] : cases)
        EXPECT_EQ(FieldTypeName(FieldTypeOfDeclared(DeclaredTypeOf(column))), FieldTypeName(type))
            << column.type;
}

TEST(ColumnTypes, SqliteDeclaredTypesFollowTheirAffinity) {
    const std::pair<const char*, TFieldType> cases[] = {
        {"INTEGER", ftInteger}, {"BIGINT", ftLargeint}, {"UNSIGNED BIG INT", ftInteger},
        {"VARCHAR(20)", ftWideString}, {"NVARCHAR", ftWideString}, {"TEXT", ftWideString},
        {"CLOB", ftWideMemo}, {"BLOB", ftBlob}, {"REAL", ftFloat}, {"DOUBLE PRECISION", ftFloat},
        {"NUMERIC(10,2)", ftFMTBcd}, {"DATE", ftDate}, {"DATETIME", ftDateTime}, {"", ftUnknown},
    };
    for (const auto& [declared, type] : cases)
        EXPECT_EQ(FieldTypeName(FieldTypeOfDeclared(declared)), FieldTypeName(type)) << declared;
}
