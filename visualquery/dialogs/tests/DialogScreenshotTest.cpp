#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "ScriptedInteraction.h"
#include "atADODatabase.h"
#include "atVisualQuery.h"
#include "fCompareConditionEditor.h"
#include "fChooseListParamEditor.h"
#include "fCustomTableEditor.h"
#include "fQueryListParamEditor.h"
#include "fSingleFieldEditor.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialogs over the sample database, filled in and saved as pictures for a look at their
// layout (build/screenshots); each must show its texts whole.
class DialogScreenshot : public ::testing::Test {
protected:
    DialogScreenshot() {
        connection_.SetConnectionString(ts::AccessConnectionString(TS_TEST_DATA_DIR "/Northwind.mdb"));
        database_.SetConnection(&connection_);
        vq_.SetDatabase(&database_);
        TatMetaSQL& query = *vq_.CurrentMetaSqlDef()->MetaSql();
        qmtest::AddTable(query, "Customers", "Customers");
        qmtest::AddTable(query, "Orders", "Orders");
        qmtest::AddField(query, "CompanyName", "Customers", "CompanyName")
            .SetDisplayLabel("Company");
        qmtest::AddField(query, "Freight", "Orders", "Freight", ts::ftCurrency);
        QDir().mkpath(QStringLiteral(TS_BINARY_DIR "/screenshots"));
    }

    template <class T> void Shoot(const QString& name, const std::function<void(T&)>& fill) {
        script_.dialogHandler = [&](QDialog& shown) {
            shown.show();
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            auto& dialog = dynamic_cast<T&>(shown);
            fill(dialog);
            ExpectWholeTexts(dialog);
            EXPECT_TRUE(dialog.grab().save(QStringLiteral(TS_BINARY_DIR "/screenshots/") + name));
            return int(QDialog::Rejected);
        };
        ts::TPersistent* object = nullptr;
        ExecuteEditor<T>(60, 60, object, vq_.CurrentMetaSqlDef(), &vq_);
    }

    static void ExpectWholeTexts(const TfmCustomEditor& dialog) {
        const QLabel* info = dialog.lbInfo();
        EXPECT_GE(info->height(), info->heightForWidth(info->width()));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label != info && label->isVisible()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width());
        for (const QWidget* row : dialog.findChildren<QWidget*>(QRegularExpression("^pnRow"))) {
            for (const QWidget* control : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                EXPECT_GE(control->height(), control->sizeHint().height())
                    << control->objectName().toStdString();
            }
        }
    }

    static void Type(QWidget* box, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(box);
        QTest::mouseClick(combo && combo->isEditable() ? combo->lineEdit() : box, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    static void Pick(QComboBox* combo, const QString& text) {
        combo->setFocus();
        const int wanted = combo->findText(text);
        ASSERT_GE(wanted, 0) << text.toStdString();
        while (combo->currentIndex() != wanted)
            QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }

    ts::ScriptedInteraction script_;
    ts::Connection connection_;
    TatADODatabase database_;
    TatVisualQuery vq_;
};

} // namespace

TEST_F(DialogScreenshot, TableDialogListsTheSampleTables) {
    Shoot<TfmCustomTableEditor>("table-editor.png", [](TfmCustomTableEditor& d) {
        EXPECT_GE(d.edTableName()->findText("Order Details"), 0);
        Type(d.edTableName(), "Order D");
        EXPECT_EQ(d.edTableName()->currentText(), "Order Details");
        Type(d.edTableAlias(), "Details");
        Pick(d.edJoinType(), "Left outer join");
        Type(d.edJoinCondition(), "Details.OrderID = Orders.OrderID");
    });
}

TEST_F(DialogScreenshot, SingleFieldDialogListsAColumnsType) {
    Shoot<TfmSingleFieldEditor>("single-field-editor.png", [](TfmSingleFieldEditor& d) {
        Pick(d.edTable(), "Orders (Orders)");
        Type(d.edFieldName(), "ShipV");
        EXPECT_EQ(d.edFieldName()->currentText(), "ShipVia");
        EXPECT_EQ(d.edDataType()->currentText(), "ftInteger");
        Pick(d.edAggregation(), "Row count");
        Type(d.edFieldAlias(), "Shipments");
        Type(d.edDisplayLabel(), "Number of shipments");
    });
}

TEST_F(DialogScreenshot, ComparingDialogOffersFieldsAndParameters) {
    Shoot<TfmCompareConditionEditor>("compare-condition-editor.png",
                                     [](TfmCompareConditionEditor& d) {
                                         Pick(d.edField(), "Freight");
                                         d.edOperator()->lineEdit()->clear();
                                         Type(d.edOperator(), ">=");
                                         Type(d.edValue(), ":MinFreight");
                                     });
}

TEST_F(DialogScreenshot, QueryListDialogHoldsItsMetaSql) {
    Shoot<TfmQueryListParamEditor>("query-list-param-editor.png", [](TfmQueryListParamEditor& d) {
        Type(d.edParamName(), "CompanyName");
        Type(d.edCaption(), "Company");
        Type(d.edMetaSql(), "SELECT CustomerID, CompanyName");
        QTest::keyClick(d.edMetaSql(), Qt::Key_Return);
        QTest::keyClicks(d.edMetaSql(), "FROM Customers");
        QTest::keyClick(d.edMetaSql(), Qt::Key_Return);
        QTest::keyClicks(d.edMetaSql(), "ORDER BY CompanyName");
    });
}

TEST_F(DialogScreenshot, ChooseListDialogShowsItemsAndTheirValues) {
    TatMetaSQL& query = *vq_.CurrentMetaSqlDef()->MetaSql();
    for (const char* name : {"MinFreight", "Company", "maxFreight"}) {
        TatSQLCondition& condition = query.Conditions().Add();
        condition.SetConditionType(ctParamCompare);
        condition.SetFieldAlias("Freight");
        condition.SetValue(QString::fromLatin1(name));
    }
    Shoot<TfmChooseListParamEditor>("choose-list-param-editor.png", [](TfmChooseListParamEditor& d) {
        Type(d.edCaption(), "Freight class");
        QTreeWidget* items = d.edListItems();
        for (const char* text : {"Light", "Heavy"}) {
            QTest::keyClick(items, Qt::Key_Insert);
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::keyClick(items, Qt::Key_Home);
        QTreeWidget* values = d.edParamValues();
        for (int row : {1, 2}) {
            values->setFocus();
            values->setCurrentItem(values->topLevelItem(row));
            QTest::keyClick(values, Qt::Key_F2);
            QTest::keyClicks(QApplication::focusWidget(), row == 1 ? "50" : "0");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        values->setCurrentItem(values->topLevelItem(0));
        items->setFocus();
    });
}
