#include "EditorDialogTest.h"

#include "ComponentStreaming.h"
#include "QtPrinters.h"
#include "VisualQueryPersistence.h"

#include <QApplication>
#include <QLineEdit>

namespace {

struct Column {
    const char* name;
    ts::TFieldType type;
};

const std::map<QString, std::vector<Column>>& Schema() {
    static const std::map<QString, std::vector<Column>> schema = {
        {"Customers",
         {{"CustomerID", ts::ftWideString},
          {"CompanyName", ts::ftWideString},
          {"City", ts::ftString}}},
        {"Orders",
         {{"OrderID", ts::ftAutoInc},
          {"CustomerID", ts::ftString},
          {"OrderDate", ts::ftDateTime},
          {"Freight", ts::ftBCD},
          {"Quantity", ts::ftInteger},
          {"Shape", ts::ftADT}}},
        {"Order Details", {{"OrderID", ts::ftInteger}, {"UnitPrice", ts::ftBCD}}},
    };
    return schema;
}

} // namespace

EditorDialogTest::EditorDialogTest() {
    database_.SetOnRetrieveTablenameListEvent([](ts::TStrings& list) {
        list.Clear();
        for (const auto& [table, columns] : Schema())
            list.Add(table);
    });
    database_.SetOnRetrieveFieldNameListEvent([](const QString& table, ts::TStrings& list) {
        list.Clear();
        const auto found = Schema().find(table);
        if (found == Schema().end())
            return;
        for (const Column& column : found->second)
            list.Add(column.name, column.type);
    });
    vq_.SetDatabase(&database_);
    def_ = vq_.CurrentMetaSqlDef();
}

void EditorDialogTest::Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

void EditorDialogTest::Type(QWidget* box, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(box);
    QWidget* target = combo && combo->isEditable() ? combo->lineEdit() : box;
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void EditorDialogTest::Choose(QComboBox* combo, const QString& text) {
    const int wanted = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(wanted, 0) << text.toStdString();
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() != wanted) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(combo->currentIndex(), before) << "stuck before " << text.toStdString();
    }
}

void EditorDialogTest::ClickOk(TfmCustomEditor& dialog) {
    QTest::mouseClick(dialog.btOk(), Qt::LeftButton);
}

QWidget* EditorDialogTest::FocusedControl() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
        return focused->parentWidget();
    return focused;
}

QString EditorDialogTest::ModelText() {
    RegisterVisualQueryComponents();
    return ts::WriteComponentResource(Query());
}

void EditorDialogTest::ExpectRefused(TfmCustomEditor& dialog, const QString& message,
                                     QWidget* control) {
    const QString before = ModelText();
    const auto shown = Errors().size();
    ClickOk(dialog);
    ASSERT_EQ(Errors().size(), shown + 1) << "no message for " << message.toStdString();
    EXPECT_EQ(Errors().last(), message);
    EXPECT_TRUE(dialog.isVisible()) << message.toStdString();
    EXPECT_EQ(FocusedControl(), control)
        << message.toStdString() << ": focus on "
        << (FocusedControl() ? FocusedControl()->objectName().toStdString() : "nothing");
    EXPECT_EQ(ModelText(), before) << message.toStdString();
}
