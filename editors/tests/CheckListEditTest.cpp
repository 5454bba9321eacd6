#include "Exception.h"
#include "QtPrinters.h"
#include "atCheckListEdit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CheckListText, BuildsAndParsesWithTheMarks) {
    const QStringList items{"Red", "Green", "Blue"};
    const struct {
        QList<int> states;
        ts::CheckListMarks marks;
        const char* text;
    } cases[] = {
        {{8, 0, 8}, {}, "[Red,Blue]"},
        {{0, 0, 0}, {}, "[]"},
        {{8, 8, 8}, {"", ";", ""}, "Red;Green;Blue"},
        {{0, 9, 0}, {"(", " | ", ")"}, "(Green)"},
        {{8, 0, 8}, {"<", ", ", ">"}, "<Red, Blue>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ts::BuildCheckListText(items, c.states, c.marks, {}), c.text);
        QList<int> checked;
        for (int state : c.states)
            checked << (state & ts::kCheckedState);
        QList<int> parsed = ts::ParseCheckListText(c.text, items, {8, 8, 8}, c.marks, {});
        for (int& state : parsed)
            state &= ts::kCheckedState;
        EXPECT_EQ(parsed, checked);
    }
}

TEST(CheckListText, ParsingIgnoresCaseUnknownPiecesAndKeepsDisplayBits) {
    const QStringList items{"Red", "Green"};
    EXPECT_EQ(ts::ParseCheckListText("[green,purple]", items, {2, 1}, {}, {}),
              QList<int>({2, 1 | 8}));
    const auto mapped = ts::ParseCheckListText(
        "[r]", items, {0, 0}, {}, [](QString& piece) { piece = piece == "r" ? "Red" : piece; });
    EXPECT_EQ(mapped, QList<int>({8, 0}));
}

class CheckListEdit : public ::testing::Test {
protected:
    void SetUp() override {
        edit.SetItems({"Red", "Green", "Blue"});
        edit.OnChange = [this](QObject*) { ++changes; };
        edit.OnClose = [this](QObject*) { ++closes; };
    }

    void ShowAt(const QPoint& topLeft) {
        edit.move(topLeft);
        edit.resize(160, edit.sizeHint().height());
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
    }

    QStringList Checked() const {
        QStringList names;
        for (int i = 0; i < edit.Items().size(); ++i)
            if (edit.IsChecked(i))
                names << edit.Items()[i];
        return names;
    }

    TatCheckListEdit edit;
    int changes = 0;
    int closes = 0;
};

TEST_F(CheckListEdit, TextFollowsTheChecksAndChecksFollowTheText) {
    EXPECT_EQ(edit.Text(), "[]");
    edit.SetChecked(0, true);
    edit.SetChecked(2, true);
    EXPECT_EQ(edit.Text(), "[Red,Blue]");
    edit.SetText("[Blue]");
    EXPECT_EQ(Checked(), QStringList({"Blue"}));
    edit.SetText("[red,blue]");
    EXPECT_EQ(Checked(), QStringList({"Red", "Blue"}));
    edit.SetTextDelimiter(";");
    EXPECT_EQ(edit.Text(), "[Red;Blue]");
    edit.SetTextStartChar("{");
    edit.SetTextEndChar("}");
    EXPECT_EQ(edit.Text(), "{Red;Blue}");
    edit.SetText("{}");
    EXPECT_EQ(Checked(), QStringList());
    EXPECT_EQ(edit.Text(), "{}");
    EXPECT_GT(changes, 0);
}

TEST_F(CheckListEdit, MappingEventsTranslateBetweenItemsAndText) {
    edit.OnCheckListItemToText = [](TatCheckListEdit*, QString& text) { text = text.toLower(); };
    edit.OnTextToCheckListItem = [](TatCheckListEdit*, QString& item) {
        item = item == "r" ? "Red" : item;
    };
    edit.SetChecked(1, true);
    EXPECT_EQ(edit.Text(), "[green]");
    edit.SetText("[r]");
    EXPECT_EQ(Checked(), QStringList({"Red"}));
}

TEST_F(CheckListEdit, IndexOutsideTheItemsIsAnError) {
    for (int index : {-1, 3}) {
        try {
            edit.IsChecked(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const ts::Exception& e) {
            EXPECT_EQ(e.Message(), "Index out of bounds");
        }
    }
}

TEST_F(CheckListEdit, StartsWithItsDefaults) {
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.TextStartChar(), "[");
    EXPECT_EQ(edit.TextDelimiter(), ",");
    EXPECT_EQ(edit.TextEndChar(), "]");
    EXPECT_EQ(edit.DropHeight(), 100);
    EXPECT_EQ(edit.DropColumns(), 0);
    EXPECT_TRUE(edit.DropFlat());
    EXPECT_EQ(edit.DropDirection(), ddDown);
    EXPECT_FALSE(edit.DropSorted());
    EXPECT_FALSE(edit.AutoDropWidthSize());
    EXPECT_TRUE(edit.EditorEnabled());
    EXPECT_EQ(edit.Version(), "1.2.0.0");
    EXPECT_FALSE(edit.IsOpen());
    EXPECT_EQ(edit.DropButton()->size(), QSize(15, 17));
}

TEST_F(CheckListEdit, TickingInTheOpenListUpdatesTheTextAndClosingReports) {
    edit.SetText("[Blue]");
    ShowAt({50, 50});
    changes = 0;
    QTest::keyClick(&edit, Qt::Key_Down);
    ASSERT_TRUE(edit.IsOpen());
    TatDropForm* form = edit.DropForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry().top(), edit.mapToGlobal(QPoint(0, edit.height())).y());
    EXPECT_EQ(form->geometry().left(), edit.mapToGlobal(QPoint(0, 0)).x());
    QListWidget* list = form->List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->currentRow(), 0);

    QTest::keyClick(list, Qt::Key_Space); // ticks Red
    EXPECT_EQ(edit.Text(), "[Red,Blue]");
    EXPECT_EQ(changes, 1);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(edit.IsOpen());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(edit.IsOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return edit.DropForm() == nullptr; })); // frees itself
}

TEST_F(CheckListEdit, KeysAndTheButtonOpenAndClose) {
    ShowAt({50, 50});
    int clicks = 0;
    edit.OnClickBtn = [&](QObject*) { ++clicks; };
    const struct {
        Qt::Key open;
        Qt::KeyboardModifiers openModifiers;
        Qt::Key close;
        Qt::KeyboardModifiers closeModifiers;
    } cases[] = {{Qt::Key_F4, {}, Qt::Key_F4, {}},
                 {Qt::Key_Down, Qt::AltModifier, Qt::Key_Up, Qt::AltModifier}};
    for (const auto& c : cases) {
        QTest::keyClick(&edit, c.open, c.openModifiers);
        ASSERT_TRUE(edit.IsOpen());
        QTest::keyClick(edit.DropForm()->List(), c.close, c.closeModifiers);
        EXPECT_FALSE(edit.IsOpen());
    }
    QTest::mouseClick(edit.DropButton(), Qt::LeftButton);
    EXPECT_TRUE(edit.IsOpen());
    EXPECT_EQ(clicks, 1);
    edit.DropForm()->close(); // dismissed from outside
    EXPECT_FALSE(edit.IsOpen());
    EXPECT_EQ(closes, 3);
}

class ShortScreenCheckListEdit : public TatCheckListEdit {
public:
    QRect screenRect;

protected:
    QRect ScreenGeometry() const override { return screenRect; }
};

TEST(CheckListEditPlacement, OpensUpwardsNearTheScreensBottom) {
    ShortScreenCheckListEdit edit;
    edit.SetItems({"Red", "Green"});
    edit.move(300, 300);
    edit.resize(150, edit.sizeHint().height());
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const QRect onScreen(edit.mapToGlobal(QPoint(0, 0)), edit.size());
    edit.screenRect = QRect(0, 0, onScreen.right() + 40, onScreen.top() + 60);
    edit.SetDropWidth(300);
    edit.DropDown();
    ASSERT_TRUE(edit.IsOpen());
    const QRect drop = edit.DropForm()->geometry();
    EXPECT_EQ(drop.bottom() + 1, onScreen.top());
    EXPECT_EQ(drop.height(), edit.DropHeight());
    EXPECT_EQ(drop.right(), edit.screenRect.right()); // moved in from the right edge
    edit.CloseUp();
}

TEST(CheckListEditPlacement, DirectionRule) {
    const QRect screen(0, 0, 800, 600);
    const struct {
        int top;
        TatDropDirection preferred;
        TatDropDirection expected;
    } cases[] = {{300, ddDown, ddDown}, {300, ddUp, ddUp},   {550, ddDown, ddUp},
                 {500, ddDown, ddUp},   {50, ddUp, ddDown},  {100, ddUp, ddDown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(ts::ChooseDropDirection(QRect(10, c.top, 100, 20), 100, screen, c.preferred),
                  c.expected);
    }
    // Too tall for either side: the top test wins.
    EXPECT_EQ(ts::ChooseDropDirection(QRect(0, 300, 100, 20), 400, screen, ddDown), ddDown);
}

TEST_F(CheckListEdit, DropDownIsAsWideAsTheControlUntilSet) {
    edit.SetItems({"a", "b"});
    ShowAt({50, 50});
    edit.resize(143, edit.height());
    edit.DropDown();
    EXPECT_EQ(edit.DropForm()->width(), 143) << "laid out after creation";
    edit.CloseUp();
    edit.SetDropWidth(260);
    edit.resize(120, edit.height());
    edit.DropDown();
    EXPECT_EQ(edit.DropForm()->width(), 260);
    edit.CloseUp();
}

TEST_F(CheckListEdit, SortedDropDownKeepsEachItemsCheck) {
    edit.SetItems({"b", "c", "a"});
    edit.SetChecked(1, true);
    edit.SetDropSorted(true);
    edit.SetAutoDropWidthSize(true);
    ShowAt({50, 50});
    edit.DropDown();
    EXPECT_EQ(edit.Items(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Checked(), QStringList({"c"}));
    EXPECT_EQ(edit.DropForm()->List()->item(2)->checkState(), Qt::Checked);
    EXPECT_LT(edit.DropForm()->width(), edit.DropWidth());
    edit.CloseUp();
}

} // namespace
