#include "ParamEditorFixture.h"

#include "QtPrinters.h"
#include "Variant.h"
#include "atMetaSQLImport.h"
#include "fCheckListParamEditor.h"
#include "fChooseListParamEditor.h"
#include "fCompareConditionEditor.h"
#include "fDistinctListParamEditor.h"
#include "fFreeEditParamEditor.h"
#include "fQueryListParamEditor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

using ParamEditor = ParamEditorTest;

template <class T> void ExpectTexts(const QString& title, const QString& info) {
    T dialog;
    EXPECT_EQ(dialog.windowTitle(), title);
    EXPECT_EQ(dialog.lbInfo()->text(), info) << title.toStdString();
}

QString ImportMessage(const QString& sql) {
    TatMetaSQL model;
    try {
        ImportSQL(sql, model);
    } catch (const ts::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST_F(ParamEditor, DialogsShowTheirCaptionsAndExplanations) {
    ExpectTexts<TfmFreeEditParamEditor>(
        "Free parameter editor",
        "This parameter editor allow user to type values that corresponds to the parameters used "
        "by query conditions.");
    ExpectTexts<TfmDistinctListParamEditor>(
        "Distinct list parameter editor",
        "This parameter brings to the user a list of all distinctive values contained on related "
        "table. The used table is the owner of field compared to this parameter.");
    ExpectTexts<TfmQueryListParamEditor>(
        "Query list parameter editor",
        "This parameter allow user to select a value from a drop down list. List items are "
        "fetched from this meta-sql query. The first field on such query should correspond to the "
        "field associated to this parameter.");
    ExpectTexts<TfmChooseListParamEditor>(
        "Choose list parameter editor",
        "This parameter allow users to select one among several items on a drop down list "
        "editor.\r\nThe unique selected item apply all corresponding parameter values to the "
        "query.\r\nUnselected items deactivates corresponding parameter values from query.");
    ExpectTexts<TfmCheckListParamEditor>(
        "Check list parameter editor",
        "This parameter allow users to select one or more items on a drop down list editor.\r\n"
        "Each selected item apply all corresponding param values to the query. \r\nUnselected "
        "items deactivates associated parameter values from query.");
    EXPECT_EQ(TfmCustomParamEditor().windowTitle(), "Custom parameter editor");
    EXPECT_EQ(TfmCustomListParamEditor().windowTitle(), "Custom list parameter editor");
}

TEST_F(ParamEditor, TheNameBoxListsParametersThenFieldAliases) {
    Run<TfmFreeEditParamEditor>([](TfmFreeEditParamEditor& d) {
        QStringList items;
        for (int i = 0; i < d.edParamName()->count(); ++i)
            items << d.edParamName()->itemText(i);
        EXPECT_EQ(items, QStringList({"Cust", "Limit", "status", "City", "CustNo", "Qty"}));
        EXPECT_EQ(d.edParamName()->currentText(), "");
    });
}

TEST_F(ParamEditor, FreeAndDistinctDialogsWriteAnExistingParameter) {
    const ts::TPersistent* free = Run<TfmFreeEditParamEditor>([](TfmFreeEditParamEditor& d) {
        Type(d.edParamName(), "Limit");
        Type(d.edCaption(), "Largest quantity");
        ClickOk(d);
    });
    const ts::TPersistent* distinct =
        Run<TfmDistinctListParamEditor>([](TfmDistinctListParamEditor& d) {
            Choose(d.edParamName(), "Cust");
            Type(d.edCaption(), "Customer no.");
            ClickOk(d);
        });
    ASSERT_EQ(ParamDefs().Count(), 2);
    EXPECT_EQ(free, &ParamDefs()[0]);
    EXPECT_EQ(ParamDefs()[0].Name(), "Limit");
    EXPECT_EQ(ParamDefs()[0].Caption(), "Largest quantity");
    EXPECT_EQ(ParamDefs()[0].ParamType(), ptFreeEdit);
    EXPECT_EQ(distinct, &ParamDefs()[1]);
    EXPECT_EQ(ParamDefs()[1].Name(), "Cust");
    EXPECT_EQ(ParamDefs()[1].Caption(), "Customer no.");
    EXPECT_EQ(ParamDefs()[1].ParamType(), ptDistinctList);
    EXPECT_EQ(ParamDefs()[1].ParamField(), Query().SQLFields().FindField("CustNo"));
    EXPECT_EQ(Query().Conditions().Count(), 3) << "no condition for known parameters";
}

TEST_F(ParamEditor, QueryListDialogWritesAndImportsItsMetaSql) {
    Run<TfmQueryListParamEditor>([](TfmQueryListParamEditor& d) {
        EXPECT_FALSE(d.btWizard()->isEnabled());
        EXPECT_EQ(d.btWizard()->text(), "Wizard >>");
        EXPECT_EQ(d.edMetaSql()->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(d.edMetaSql()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(d.edMetaSql()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        Type(d.edParamName(), "Cust");
        Type(d.edMetaSql(), "SELECT CustomerID, CompanyName");
        QTest::keyClick(d.edMetaSql(), Qt::Key_Return); // a new line, not the next control
        QTest::keyClicks(d.edMetaSql(), "FROM Customers");
        ClickOk(d);
    });
    ASSERT_EQ(ParamDefs().Count(), 1);
    TatParamDef& def = ParamDefs()[0];
    EXPECT_EQ(def.Name(), "Cust");
    EXPECT_EQ(def.Caption(), "Customer") << "proposed from the compared field";
    EXPECT_EQ(def.ParamType(), ptQueryList);
    EXPECT_EQ(def.StoredMetaSqlStr(), "SELECT CustomerID, CompanyName\nFROM Customers");
    ASSERT_TRUE(def.ExistingMetaSql());
    ASSERT_EQ(def.ExistingMetaSql()->SQLFields().Count(), 2);
    EXPECT_EQ(def.ExistingMetaSql()->SQLFields()[1].FieldName(), "CompanyName");
}

TEST_F(ParamEditor, TheCaptionIsProposedFromWhatTheNameBoxNames) {
    struct Case {
        const char* name;
        bool choose; // picked from the list rather than typed
        const char* caption;
    };
    const Case cases[] = {
        {"Region", false, "Region"},        // a typed new name
        {"City", true, "Town"},             // a data field: its label
        {"Cust", true, "Customer"},         // a compared parameter: the field's label
        {"Limit", true, "Small orders"},    // in an expression only: the condition's text
        {"", false, ""},                    // nothing named, nothing proposed
    };
    for (const Case& c : cases) {
        Run<TfmFreeEditParamEditor>([&](TfmFreeEditParamEditor& d) {
            if (c.choose)
                Choose(d.edParamName(), c.name);
            else
                Type(d.edParamName(), c.name);
            QTest::mouseClick(d.edCaption(), Qt::LeftButton);
            EXPECT_EQ(d.edCaption()->text(), c.caption) << c.name;
        });
    }
    Run<TfmFreeEditParamEditor>([](TfmFreeEditParamEditor& d) {
        Type(d.edCaption(), "Kept");
        Choose(d.edParamName(), "City");
        QTest::mouseClick(d.edCaption(), Qt::LeftButton);
        EXPECT_EQ(d.edCaption()->text(), "Kept") << "a caption is never replaced";
    });
    EXPECT_EQ(ParamDefs().Count(), 0);
}

TEST_F(ParamEditor, ANewNameNeedsAComparingConditionFirst) {
    struct Case {
        const char* name;
        bool chooseField;       // the name box's entry is a data field
        const char* fieldPreset; // what the comparing dialog shows locked; "" for none
    };
    const Case cases[] = {{"Region", false, ""}, {"Qty", true, "Qty"}};
    for (const Case& c : cases) {
        bool asked = false;
        OnNestedDialog<TfmCompareConditionEditor>([&](TfmCompareConditionEditor& compare) {
            asked = true;
            EXPECT_EQ(compare.edValue()->currentText(), QStringLiteral(":") + c.name);
            EXPECT_FALSE(compare.edValue()->isEnabled());
            EXPECT_EQ(compare.edField()->currentText(), c.fieldPreset);
            EXPECT_EQ(compare.edField()->isEnabled(), !*c.fieldPreset);
            if (!*c.fieldPreset)
                Choose(compare.edField(), "Town");
            ClickOk(compare);
        });
        Run<TfmFreeEditParamEditor>([&](TfmFreeEditParamEditor& d) {
            if (c.chooseField)
                Choose(d.edParamName(), c.name);
            else
                Type(d.edParamName(), c.name);
            Type(d.edCaption(), "Asked");
            ClickOk(d);
            EXPECT_FALSE(d.isVisible()) << c.name;
        });
        EXPECT_TRUE(asked) << c.name;
        const TatSQLCondition& added = Query().Conditions()[Query().Conditions().Count() - 1];
        EXPECT_EQ(added.ConditionType(), ctParamCompare) << c.name;
        EXPECT_EQ(ts::VarToStr(added.Value()), c.name);
        EXPECT_TRUE(Query().Params().FindParam(c.name));
        ASSERT_GE(ParamDefs().Count(), 1);
        EXPECT_EQ(ParamDefs()[ParamDefs().Count() - 1].Name(), c.name);
    }
    EXPECT_EQ(Errors(), QStringList());
}

TEST_F(ParamEditor, CancellingTheComparingDialogKeepsTheParameterDialogOpenQuietly) {
    OnNestedDialog<TfmCompareConditionEditor>([](TfmCompareConditionEditor& compare) {
        QTest::mouseClick(compare.btCancel(), Qt::LeftButton);
    });
    const QString before = ModelText();
    Run<TfmFreeEditParamEditor>([](TfmFreeEditParamEditor& d) {
        Type(d.edParamName(), "Region");
        ClickOk(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edParamName()->currentText(), "Region");
        EXPECT_EQ(d.edCaption()->text(), "Region");
    });
    EXPECT_EQ(Errors(), QStringList());
    EXPECT_EQ(ModelText(), before);
    EXPECT_EQ(ParamDefs().Count(), 0);
}

TEST_F(ParamEditor, AConditionMadeForANewNameStaysWhenTheDialogIsCancelled) {
    OnNestedDialog<TfmCompareConditionEditor>([](TfmCompareConditionEditor& compare) {
        Choose(compare.edField(), "Town");
        ClickOk(compare);
    });
    Run<TfmQueryListParamEditor>([](TfmQueryListParamEditor& d) {
        Type(d.edParamName(), "Region");
        Type(d.edMetaSql(), "SELECT City FROM Customers");
        ClickOk(d); // the condition is made, then the text is refused
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(ParamDefs().Count(), 0);
    ASSERT_EQ(Query().Conditions().Count(), 4);
    EXPECT_EQ(Query().Conditions()[3].Text(), "Town = :Region");
}

TEST_F(ParamEditor, TheComparingDialogOpensRightOfTheDialogOrBelowIt) {
    int comparingWidth = 0;
    QRect dialog;
    QPoint comparing;
    OnNestedDialog<TfmCompareConditionEditor>([&](TfmCompareConditionEditor& compare) {
        comparingWidth = compare.frameGeometry().width();
        comparing = compare.pos();
        dialog = dynamic_cast<QWidget*>(compare.parent())->frameGeometry();
    });
    const auto open = [&](QPoint at) {
        Run<TfmFreeEditParamEditor>(
            [](TfmFreeEditParamEditor& d) {
                Type(d.edParamName(), "Region");
                ClickOk(d);
            },
            nullptr, at);
    };
    open({20, 40});
    EXPECT_EQ(comparing, QPoint(dialog.left() + dialog.width() - 3, dialog.top()));
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    open({screenWidth - comparingWidth - 20, 40});
    EXPECT_EQ(comparing, QPoint(dialog.left(), dialog.top() + dialog.height() - 3));
}

TEST_F(ParamEditor, RefusedInputNamesTheProblemAndWritesNothing) {
    enum Dialog { Free, Distinct, QueryList, ChooseList, CheckList };
    struct Case {
        Dialog dialog;
        const char* name;
        const char* caption;
        const char* sql;
        QString message;
        const char* focused;
    };
    const char* badSql = "SELECT FROM WHERE";
    const Case cases[] = {
        {Free, "", "", "", "Param caption not specified", "edCaption"},
        {Free, "", "A caption", "", "Param name not indicated", "edParamName"},
        {Free, "1abc", "", "", "Param name is not valid.", "edParamName"},
        {Distinct, "cust.no", "", "", "Param name is not valid.", "edParamName"},
        {Distinct, "Limit", "", "", "Param name not refer to a field comparing condition",
         "edParamName"},
        {QueryList, "Cust", "", badSql, "Invalid Meta-SQL:\r\n" + ImportMessage(badSql),
         "edMetaSql"},
        {QueryList, "Cust", "", "SELECT City FROM Customers",
         "Invalid query. First field should be the key and the second field should be a caption",
         "edMetaSql"},
        {ChooseList, "", "", "", "Param caption not specified", "edCaption"},
        {CheckList, "", "", "", "Param caption not specified", "edCaption"},
    };
    ASSERT_FALSE(ImportMessage(badSql).isEmpty());
    for (const Case& c : cases) {
        const auto fill = [&](TfmCustomParamEditor& d) {
            if (d.edParamName())
                Type(d.edParamName(), c.name);
            Type(d.edCaption(), c.caption);
            if (auto* sql = d.findChild<QPlainTextEdit*>("edMetaSql"))
                Type(sql, c.sql);
            ExpectRefused(d, c.message, d.findChild<QWidget*>(c.focused));
        };
        switch (c.dialog) {
        case Free: Run<TfmFreeEditParamEditor>(fill); break;
        case Distinct: Run<TfmDistinctListParamEditor>(fill); break;
        case QueryList: Run<TfmQueryListParamEditor>(fill); break;
        case ChooseList: Run<TfmChooseListParamEditor>(fill); break;
        case CheckList: Run<TfmCheckListParamEditor>(fill); break;
        }
        EXPECT_EQ(ParamDefs().Count(), 0) << c.message.toStdString();
    }
}
