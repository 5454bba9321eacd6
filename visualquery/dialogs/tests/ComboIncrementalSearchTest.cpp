#include "ComboIncrementalSearch.h"

#include <gtest/gtest.h>

namespace {

const QStringList kTables = {"Customers", "Orders", "Order Details", "Order", "Employees"};
constexpr QChar kBackspace(8);

} // namespace

TEST(ComboIncrementalSearch, CompletesSelectsOrLeavesTheKey) {
    struct Case {
        const char* what;
        int chosen;
        const char* text;
        int selStart, selLength;
        QChar key;
        int item, stepStart, stepLength; // item -1: the key is left to the box
    };
    const Case cases[] = {
        {"first letter completes", -1, "", 0, 0, u'c', 0, 1, 8},
        {"typed over the completion", 0, "Customers", 2, 7, u's', 0, 3, 6},
        {"first item that begins with it", -1, "Ord", 3, 0, u'e', 1, 4, 2},
        {"no item begins with it", -1, "X", 1, 0, u'y', -1, 0, 0},
        {"caret inside: an equal item is chosen", -1, "Ordr", 3, 0, u'e', 3, 4, 0},
        {"caret inside: the chosen item stays", 3, "Ordr", 3, 0, u'e', -1, 0, 0},
        {"space is left to the box", 3, "Order", 5, 0, u' ', -1, 0, 0},
        {"backspace over the completion", 0, "Customers", 2, 7, kBackspace, -1, 0, 0},
        {"backspace to an equal item", 1, "Orders", 6, 0, kBackspace, 3, 5, 0},
        {"backspace at the start", -1, "Orders", 0, 0, kBackspace, -1, 0, 0},
        {"backspace removes the selection", -1, "Orderxs", 5, 1, kBackspace, 1, 5, 0},
    };
    for (const Case& c : cases) {
        const auto step =
            ComboIncrementalSearch({kTables, c.chosen, c.text, c.selStart, c.selLength}, c.key);
        if (c.item < 0) {
            EXPECT_FALSE(step.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(step.has_value()) << c.what;
        EXPECT_EQ(step->item, c.item) << c.what;
        EXPECT_EQ(step->selStart, c.stepStart) << c.what;
        EXPECT_EQ(step->selLength, c.stepLength) << c.what;
    }
}
