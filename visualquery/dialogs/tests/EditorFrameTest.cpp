#include "EditorDialogTest.h"

#include "QtPrinters.h"
#include "atMetaSQL.h"
#include "fCompareConditionEditor.h"
#include "fCustomTableEditor.h"
#include "fSingleFieldEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using EditorFrame = EditorDialogTest;

TEST_F(EditorFrame, OkProposesTheAliasWhileTheFocusStaysInTheNameBox) {
    QString aliasBeforeOk;
    const ts::TPersistent* added = Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
        Type(d.edTableName(), "orders.dbf");
        aliasBeforeOk = d.edTableAlias()->text();
        ASSERT_EQ(FocusedControl(), d.edTableName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!d.isVisible());
    });
    EXPECT_EQ(aliasBeforeOk, "");
    ASSERT_EQ(Query().SQLTables().Count(), 1);
    EXPECT_EQ(added, &Query().SQLTables()[0]);
    EXPECT_EQ(Query().SQLTables()[0].TableName(), "Orders.dbf"); // completed from the list
    EXPECT_EQ(Query().SQLTables()[0].TableAlias(), "Orders");
}

TEST_F(EditorFrame, EnterMovesToTheNextControlAndNeverConfirms) {
    Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
        EXPECT_EQ(FocusedControl(), d.edTableName());
        Type(d.edTableName(), "Orders");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(FocusedControl(), d.edTableAlias());
        EXPECT_EQ(d.edTableAlias()->text(), "Orders"); // leaving the name box proposed it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(FocusedControl(), d.edJoinType());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(FocusedControl(), d.edJoinCondition());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(FocusedControl(), d.btOk());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // a button takes it
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Query().SQLTables().Count(), 1);
}

TEST_F(EditorFrame, TypingCompletesATableNameAndBackspaceGivesTheCompletionUp) {
    Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
        QLineEdit* text = d.edTableName()->lineEdit();
        Type(d.edTableName(), "Cu");
        EXPECT_EQ(text->text(), "Customers");
        EXPECT_EQ(text->selectedText(), "stomers");
        EXPECT_EQ(text->selectionStart(), 2);
        EXPECT_EQ(d.edTableName()->currentIndex(), d.edTableName()->findText("Customers"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(text->text(), "Cu");
        QTest::keyClicks(QApplication::focusWidget(), "x");
        EXPECT_EQ(text->text(), "Cux"); // nothing begins with it: typed as it is

        text->clear();
        QTest::keyClicks(QApplication::focusWidget(), "order");
        EXPECT_EQ(text->text(), "Order Details");
        QTest::keyClicks(QApplication::focusWidget(), "s");
        EXPECT_EQ(text->text(), "Orders");
        EXPECT_EQ(text->selectedText(), "");
    });
}

TEST_F(EditorFrame, ADialogOffTheScreenIsCentredAndOneOnItStaysPut) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint at;
        bool centred;
    };
    const Case cases[] = {
        {{area.left() + 10, area.top() + 10}, false},
        {{area.right() - 20, area.top() + 10}, true},
        {{area.left() + 10, area.bottom() - 20}, true},
        {{area.left() - 50, area.top() + 10}, true},
    };
    for (const Case& c : cases) {
        QRect placed;
        Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) { placed = d.frameGeometry(); },
                                  nullptr, c.at);
        if (c.centred) {
            EXPECT_TRUE(area.contains(placed)) << c.at.x() << "," << c.at.y();
            EXPECT_LE((placed.center() - area.center()).manhattanLength(), 1);
        } else {
            EXPECT_EQ(placed.topLeft(), c.at);
        }
    }
}

TEST_F(EditorFrame, LayoutColoursAndTheWholeInfoText) {
    VisualQuery().SetColor(QColor(250, 240, 200));
    VisualQuery().SetEditorColor(QColor(200, 240, 250));
    Run<TfmCompareConditionEditor>([&](TfmCompareConditionEditor& d) {
        EXPECT_FALSE(d.pnTitle()->isVisible());
        EXPECT_EQ(d.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_EQ(d.palette().color(QPalette::Window), QColor(250, 240, 200));
        for (QWidget* box :
             {static_cast<QWidget*>(d.edLogicOper()), static_cast<QWidget*>(d.edField()),
              static_cast<QWidget*>(d.edValue())})
            EXPECT_EQ(box->palette().color(QPalette::Base), QColor(200, 240, 250));
        const QLabel* info = d.lbInfo();
        EXPECT_GE(info->height(), info->heightForWidth(info->width()));
        EXPECT_TRUE(info->text().contains('\n'));
        const auto* rows =
            qobject_cast<QGridLayout*>(d.edLogicOper()->parentWidget()->parentWidget()->layout());
        ASSERT_TRUE(rows);
        for (int row = 0; row < rows->rowCount(); ++row) {
            EXPECT_EQ(rows->cellRect(row, 0).height(), TfmCustomEditor::kRowHeight) << row;
        }
        EXPECT_EQ(d.btOk()->parentWidget()->height(), TfmCustomEditor::kBarHeight);
        for (const QLabel* label : d.findChildren<QLabel*>()) {
            if (label != info && label->isVisible()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    });
}

TEST_F(EditorFrame, CancelOrEscapeReturnsTheObjectHandedIn) {
    TatSQLConditions& conditions = Query().Conditions();
    ts::TPersistent* object = &conditions;
    EXPECT_EQ(ExecuteEditor<TfmCustomTableEditor>(0, 0, object, Definition(), &VisualQuery()),
              &conditions);
    EXPECT_EQ(object, &conditions);
    EXPECT_EQ(Run<TfmCustomTableEditor>([](TfmCustomTableEditor& d) {
                  Type(d.edTableName(), "Orders");
                  QTest::mouseClick(d.btCancel(), Qt::LeftButton);
              }),
              nullptr);
    EXPECT_EQ(Run<TfmCustomTableEditor>(
                  [](TfmCustomTableEditor& d) {
                      Type(d.edTableName(), "Orders");
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                      EXPECT_FALSE(d.isVisible());
                  },
                  &conditions),
              &conditions);
    EXPECT_EQ(Query().SQLTables().Count(), 0);
}

TEST_F(EditorFrame, ParamsAndFieldsAreListedOnceAndTheTypedNameStaysChosen) {
    TatSqlParam& param = Query().Params().Add();
    param.SetName("CustNo");
    TatSqlField& same = Query().SQLFields().Add();
    same.SetFieldAlias("custno");
    TatSqlField& city = Query().SQLFields().Add();
    city.SetFieldAlias("City");
    TfmCustomEditor dialog;
    dialog.SetMetaSqlDef(Definition());
    QComboBox names;
    names.setEditable(true);
    names.setEditText("city");
    dialog.LoadParamsAndFields(names);
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.itemText(0), "CustNo");
    EXPECT_EQ(names.itemText(1), "City");
    EXPECT_EQ(names.currentIndex(), 1);
    names.setEditText("NewName");
    dialog.LoadParamsAndFields(names);
    EXPECT_EQ(names.currentText(), "NewName");
}

TEST_F(EditorFrame, AParsedQueryBelongsToTheDialogAndAFailedOneIsGone) {
    TfmCustomEditor dialog;
    const TatMetaSQL* parsed = dialog.ParseToMetaSQL("SELECT a FROM t");
    EXPECT_EQ(parsed->parent(), &dialog);
    EXPECT_EQ(parsed->SQLTables().Count(), 1);
    EXPECT_THROW(dialog.ParseToMetaSQL("SELECT FROM"), ts::Exception);
    EXPECT_EQ(dialog.findChildren<TatMetaSQL*>().size(), 1);
}
