// The loader's line protocol: any name fits in a field, and only a line's first word is a status.
#include "access/AccessCatalog.h"
#include "access/reader/LoaderProtocol.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const std::string kAwkwardNames[] = {"ERROR", "OK", "a\tb", "two\nlines", "back\\slash\\t", "cr\r", ""};

} // namespace

TEST(LoaderProtocol, AnyNameFitsInOneFieldAndReadsBack) {
    for (const std::string& name : kAwkwardNames) {
        const std::string field = EscapeField(name);
        EXPECT_EQ(field.find_first_of("\t\n\r"), std::string::npos) << field;
        EXPECT_EQ(UnescapeField(field), name) << field;
        EXPECT_EQ(SplitFields("R\t" + field + "\t1"), (std::vector<std::string>{"R", name, "1"}));
    }
}

TEST(LoaderProtocol, StatusWordsCountOnlyAtALinesStart) {
    struct Case {
        std::string output;
        bool complete;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {"T\tERROR\t3\nC\tERROR\t10\t50\t0\t0\t0\nOK\n", true, std::nullopt},
        {"T\t" + EscapeField("x\nERROR\ty") + "\t3\n", false, std::nullopt},
        {"R\tOK\t3\t3\n", false, std::nullopt},
        {"R\tOK\t3\t3\nOK\n", true, std::nullopt},
        {"T\tx\t1\nERROR\t" + EscapeField("bad page\nat 3") + "\n", true, "bad page\nat 3"},
        {"ERROR\tcut sho", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const LoaderAnswer answer = ReadLoaderAnswer(c.output);
        EXPECT_EQ(answer.complete, c.complete) << c.output;
        EXPECT_EQ(answer.error, c.error) << c.output;
    }
}

TEST(LoaderProtocol, CatalogKeepsNamesThatLookLikeTheProtocol) {
    std::string lines;
    for (const std::string& name : kAwkwardNames)
        if (!name.empty())
            lines += "T\t" + EscapeField(name) + "\t2\t0\nC\t" + EscapeField(name) + "\t4\t4\t0\t0\t1\n";
    lines += "OK\n";
    const QList<AccessTable> tables = ParseCatalog(QByteArray::fromStdString(lines)).tables;
    ASSERT_EQ(tables.size(), 6);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].name.toStdString(), kAwkwardNames[i]);
        ASSERT_EQ(tables[i].columns.size(), 1);
        EXPECT_EQ(tables[i].columns[0].name.toStdString(), kAwkwardNames[i]);
        EXPECT_TRUE(tables[i].columns[0].autoNumber);
    }
}
