#include "ParamEditorFixture.h"

#include "QtPrinters.h"
#include "fCheckListParamEditor.h"
#include "fChooseListParamEditor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

using ListParamEditor = ParamEditorTest;

QStringList Column(const QTreeWidget* view, int column) {
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        texts << view->topLevelItem(i)->text(column);
    return texts;
}

QTreeWidgetItem* Row(const QTreeWidget* view, int column, const QString& text) {
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        if (view->topLevelItem(i)->text(column) == text)
            return view->topLevelItem(i);
    }
    ADD_FAILURE() << "no row " << text.toStdString();
    return nullptr;
}

void ClickRow(QTreeWidget* view, QTreeWidgetItem* row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(row).center());
}

// Moves to a row with the arrow keys: a click on the placeholder would make a new item.
void SelectRow(QTreeWidget* view, const QString& text) {
    QTreeWidgetItem* wanted = Row(view, 0, text);
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Home);
    while (view->currentItem() != wanted && view->currentItem() != view->topLevelItem(view->topLevelItemCount() - 1))
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentItem(), wanted) << text.toStdString();
}

void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(to, key, modifiers);
}

// Types into the in-place editor that has the focus and confirms with Enter.
void TypeInPlace(const QString& text) {
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "no in-place editor";
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Selects the item row `item`, then gives `param` the value `value` in place.
void SetValue(TfmCustomListParamEditor& d, const QString& item, const QString& param,
              const QString& value) {
    SelectRow(d.edListItems(), item);
    ClickRow(d.edParamValues(), Row(d.edParamValues(), 1, param));
    Key(d.edParamValues(), Qt::Key_F2);
    TypeInPlace(value);
}

QStringList Written(const TatParamValues& values) {
    QStringList texts;
    for (const TatParamValue& value : values)
        texts << value.Text();
    return texts;
}

} // namespace

TEST_F(ListParamEditor, OpensOnThePlaceholderWithTheParametersSortedByName) {
    Run<TfmChooseListParamEditor>([](TfmChooseListParamEditor& d) {
        EXPECT_EQ(d.edListItems()->headerItem()->text(0), "Item text");
        EXPECT_EQ(d.edParamValues()->headerItem()->text(0), "Value");
        EXPECT_EQ(d.edParamValues()->headerItem()->text(1), "Param name");
        EXPECT_EQ(Column(d.edParamValues(), 1), QStringList({"Cust", "Limit", "status"}));
        EXPECT_EQ(Column(d.edParamValues(), 0), QStringList({"", "", ""}));
        EXPECT_EQ(Column(d.edListItems(), 0), QStringList({"<include a new item>"}));
        EXPECT_TRUE(d.edListItems()->topLevelItem(0)->isSelected());
        EXPECT_EQ(QApplication::focusWidget(), d.edListItems());
        EXPECT_EQ(d.edParamValues()->currentItem(), d.edParamValues()->topLevelItem(0));
        EXPECT_EQ(d.lbParamValues()->text(), "Values to be applied when no item is selected:");
        EXPECT_EQ(d.edParamName(), nullptr);
    });
}

TEST_F(ListParamEditor, AChooseListIsWrittenWithTheNoItemValuesFirst) {
    const ts::TPersistent* written = Run<TfmChooseListParamEditor>([](TfmChooseListParamEditor& d) {
        ClickRow(d.edListItems(), d.edListItems()->topLevelItem(0));
        TypeInPlace("A");
        Key(d.edListItems(), Qt::Key_Return);
        TypeInPlace("B");
        EXPECT_EQ(Column(d.edListItems(), 0), QStringList({"A", "B", "<include a new item>"}));
        SetValue(d, "A", "status", "1");
        EXPECT_EQ(d.lbParamValues()->text(), "Values to be applied when item 'A' is selected:");
        ClickRow(d.edListItems(), Row(d.edListItems(), 0, "B"));
        EXPECT_EQ(d.lbParamValues()->text(), "Values to be applied when item 'B' is selected:");
        EXPECT_EQ(Column(d.edParamValues(), 0), QStringList({"", "", ""}));
        ClickRow(d.edListItems(), Row(d.edListItems(), 0, "A"));
        EXPECT_EQ(Column(d.edParamValues(), 0), QStringList({"", "", "1"}));
        Type(d.edCaption(), "Order size");
        ClickOk(d);
    });
    ASSERT_EQ(ParamDefs().Count(), 1);
    const TatParamDef& def = ParamDefs()[0];
    EXPECT_EQ(written, &def);
    EXPECT_EQ(def.Name(), "");
    EXPECT_EQ(def.Caption(), "Order size");
    EXPECT_EQ(def.ParamType(), ptChooseList);
    ASSERT_EQ(def.ListItems().Count(), 3);
    EXPECT_EQ(def.ListItems()[0].Text(), "");
    EXPECT_EQ(Written(def.ListItems()[0].ParamValues()), QStringList());
    EXPECT_EQ(def.ListItems()[1].Text(), "A");
    EXPECT_EQ(Written(def.ListItems()[1].ParamValues()), QStringList({"status=1"}));
    EXPECT_EQ(def.ListItems()[2].Text(), "B");
    EXPECT_EQ(Written(def.ListItems()[2].ParamValues()), QStringList());
}

TEST_F(ListParamEditor, KeysMakeEditAndDeleteItems) {
    struct Case {
        const char* start;       // the row selected first
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList after;       // the item texts once "X" was typed into an editor that opened
    };
    const QString P = "<include a new item>";
    const Case cases[] = {
        {"<include a new item>", Qt::Key_Return, {}, {"One", "Two", "X", P}},
        {"<include a new item>", Qt::Key_F2, {}, {"One", "Two", "X", P}},
        {"One", Qt::Key_Insert, {}, {"One", "Two", "X", P}},
        {"Two", Qt::Key_F3, {}, {"One", "Two", "X", P}},
        {"One", Qt::Key_Return, {}, {"OneX", "Two", P}},
        {"Two", Qt::Key_F2, {}, {"One", "TwoX", P}},
        {"One", Qt::Key_Delete, {}, {"Two", P}},
        {"Two", Qt::Key_F4, {}, {"One", P}},
        {"<include a new item>", Qt::Key_Delete, {}, {"One", "Two", P}},
        {"<include a new item>", Qt::Key_F4, {}, {"One", "Two", P}},
        {"One", Qt::Key_Delete, Qt::ShiftModifier, {"One", "Two", P}},
        {"One", Qt::Key_Insert, Qt::ShiftModifier, {"One", "Two", P}},
    };
    for (const Case& c : cases) {
        Run<TfmCheckListParamEditor>([&](TfmCheckListParamEditor& d) {
            QTreeWidget* items = d.edListItems();
            Key(items, Qt::Key_Insert);
            TypeInPlace("One");
            Key(items, Qt::Key_Insert);
            TypeInPlace("Two");
            SelectRow(items, c.start);
            Key(items, c.key, c.modifiers);
            if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                TypeInPlace("X");
            }
            EXPECT_EQ(Column(items, 0), c.after) << c.start << " " << c.key;
            ASSERT_TRUE(items->currentItem());
            EXPECT_TRUE(items->currentItem()->isSelected()) << c.start << " " << c.key;
        });
    }
}

TEST_F(ListParamEditor, ValuesAreKeptPerItemAndClearedWithDeleteOrF4) {
    Run<TfmCheckListParamEditor>([](TfmCheckListParamEditor& d) {
        QTreeWidget* values = d.edParamValues();
        SetValue(d, "<include a new item>", "Limit", "5");
        SetValue(d, "<include a new item>", "Cust", "ALFKI");
        SetValue(d, "<include a new item>", "status", "2");
        EXPECT_EQ(d.NoItemValues(), QStringList({"Limit=5", "Cust=ALFKI", "status=2"}));
        ClickRow(values, Row(values, 1, "Limit"));
        Key(values, Qt::Key_Delete);
        ClickRow(values, Row(values, 1, "status"));
        Key(values, Qt::Key_F4);
        Key(values, Qt::Key_Delete, Qt::ShiftModifier); // ignored
        EXPECT_EQ(Column(values, 0), QStringList({"ALFKI", "", ""}));
        EXPECT_EQ(d.NoItemValues(), QStringList({"Cust=ALFKI"}));

        Key(d.edListItems(), Qt::Key_Insert);
        TypeInPlace("Big");
        SetValue(d, "Big", "Limit", "1000");
        SetValue(d, "Big", "Cust", "X");
        ClickRow(values, Row(values, 1, "Cust"));
        Key(values, Qt::Key_Return); // an emptied value removes its line
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Column(values, 0), QStringList({"", "1000", ""}));
        Type(d.edCaption(), "Filters");
        ClickOk(d);
    });
    ASSERT_EQ(ParamDefs().Count(), 1);
    const TatParamDef& def = ParamDefs()[0];
    EXPECT_EQ(def.ParamType(), ptCheckList);
    ASSERT_EQ(def.ListItems().Count(), 2);
    EXPECT_EQ(Written(def.ListItems()[0].ParamValues()), QStringList({"Cust=ALFKI"}));
    EXPECT_EQ(def.ListItems()[1].Text(), "Big");
    EXPECT_EQ(Written(def.ListItems()[1].ParamValues()), QStringList({"Limit=1000"}));
}
