#include "FieldType.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(FieldType, OrdinalsAreStable) {
    EXPECT_EQ(ftUnknown, 0);
    EXPECT_EQ(ftWideString, 24);
    EXPECT_EQ(ftGuid, 35);
    EXPECT_EQ(ftFMTBcd, 37);
    EXPECT_EQ(ftWideMemo, 39);
    EXPECT_EQ(ftOraInterval, 41);
}

TEST(FieldType, NamesRoundTrip) {
    for (int i = 0; i < kFieldTypeCount; ++i) {
        const auto t = static_cast<TFieldType>(i);
        EXPECT_EQ(FieldTypeFromName(FieldTypeName(t)), t) << i;
    }
    EXPECT_EQ(FieldTypeName(ftAutoInc), "ftAutoInc");
    EXPECT_EQ(FieldTypeFromName("FTWIDEMEMO"), ftWideMemo);
    EXPECT_EQ(FieldTypeFromName("nonsense"), ftUnknown);
}
