#include "SqlQuoting.h"
#include "access/reader/SqliteName.h"

#include <gtest/gtest.h>

// The loader, free of Qt, keeps its own copy of the rule by which the program names tables.
TEST(SqliteName, TheLoaderQuotesNamesAsTheProgramDoes) {
    for (const char* name : {"Orders", "Order Details", "Unit-Price", "Qty\"x", "a]b", "\"\"",
                             "Straße", "2nd", ""}) {
        const QString expected = ts::QuoteSqliteName(QString::fromUtf8(name));
        EXPECT_EQ(QString::fromStdString(ts::QuoteSqliteName(std::string(name))), expected) << name;
    }
}
