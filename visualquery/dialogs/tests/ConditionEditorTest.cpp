#include "EditorDialogTest.h"

#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "Variant.h"
#include "fCompareConditionEditor.h"
#include "fExpressionConditionEditor.h"
#include "fSubconditionsEditor.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

class ConditionEditor : public EditorDialogTest {
protected:
    ConditionEditor() {
        qmtest::AddTable(Query(), "Customers", "Customers");
        qmtest::AddTable(Query(), "Orders", "O");
        qmtest::AddField(Query(), "City", "Customers", "City");
        qmtest::AddField(Query(), "Qty", "O", "Quantity", ts::ftInteger)
            .SetDisplayLabel("Quantity");
    }

    // Conditions already in a collection, joined by `oper`; the last one switched off.
    void AddConditions(TatSQLConditions& to, int count, TatLogicalOper oper) {
        to.SetLogicalOper(oper);
        for (int i = 0; i < count; ++i)
            qmtest::AddCustom(to, QStringLiteral("%1 = %1").arg(i + 1)).SetActive(i + 1 < count);
    }
};

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

TEST_F(ConditionEditor, ConnectorsFollowTheConditionsAlreadyThere) {
    struct Case {
        int count;
        TatLogicalOper oper;
        QStringList offered;
    };
    const Case cases[] = {
        {0, lgOr, {"", "NOT"}},
        {1, lgOr, {"AND", "AND NOT", "OR", "OR NOT"}},
        {3, lgAnd, {"AND", "AND NOT"}},
        {3, lgOr, {"OR", "OR NOT"}},
    };
    for (const Case& c : cases) {
        TatSQLCondition& group = qmtest::AddGroup(Query().Conditions(), lgAnd);
        AddConditions(group.SubConditions(), c.count, c.oper);
        Run<TfmSubconditionsEditor>(
            [&](TfmSubconditionsEditor& d) {
                EXPECT_EQ(Items(d.edLogicOper()), c.offered) << c.count;
                EXPECT_EQ(d.edLogicOper()->currentIndex(), 0);
            },
            &group.SubConditions());
    }
}

TEST_F(ConditionEditor, TheConnectorSetsNegationAndTheCollectionsOperator) {
    struct Case {
        int count;
        TatLogicalOper before;
        const char* connector;
        bool negated;
        TatLogicalOper after;
    };
    const Case cases[] = {
        {0, lgOr, "", false, lgOr},      {0, lgOr, "NOT", true, lgOr},
        {1, lgAnd, "OR", false, lgOr},   {1, lgOr, "AND NOT", true, lgAnd},
        {3, lgOr, "OR NOT", true, lgOr}, {3, lgAnd, "AND", false, lgAnd},
    };
    for (const Case& c : cases) {
        TatSQLCondition& group = qmtest::AddGroup(Query().Conditions(), lgAnd);
        TatSQLConditions& target = group.SubConditions();
        AddConditions(target, c.count, c.before);
        const ts::TPersistent* added = Run<TfmExpressionConditionEditor>(
            [&](TfmExpressionConditionEditor& d) {
                Choose(d.edLogicOper(), c.connector);
                Type(d.edExpression(), "O.Quantity > 10");
                ClickOk(d);
            },
            &target);
        ASSERT_EQ(target.Count(), c.count + 1) << c.connector;
        const TatSQLCondition& condition = target[c.count];
        EXPECT_EQ(added, &condition);
        EXPECT_EQ(condition.ConditionType(), ctCustomExpr);
        EXPECT_EQ(condition.Expression(), "O.Quantity > 10");
        EXPECT_EQ(condition.Text(), "O.Quantity > 10");
        EXPECT_EQ(condition.Negate(), c.negated) << c.connector;
        target.Delete(c.count); // the operator as set, not as the new condition makes it effective
        EXPECT_EQ(target.LogicalOper(), c.after) << c.count << " " << c.connector;
    }
}

TEST_F(ConditionEditor, ComparingShowsFieldsOperatorsAndSortedRightSides) {
    Run<TfmCompareConditionEditor>([](TfmCompareConditionEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query comparing condition");
        EXPECT_EQ(Items(d.edField()), QStringList({"City", "Quantity"}));
        EXPECT_EQ(d.edField()->currentIndex(), -1);
        EXPECT_EQ(Items(d.edOperator()), QStringList({"=", "<>", ">", ">=", "<", "<=", "Like"}));
        EXPECT_EQ(d.edOperator()->currentText(), "=");
        EXPECT_EQ(Items(d.edValue()), QStringList({":City", ":Qty", "City", "Quantity"}));
        EXPECT_EQ(d.edValue()->currentText(), "");
    });
}

TEST_F(ConditionEditor, TheRightSideDecidesTheKindOfComparison) {
    struct Case {
        const char* field;
        const char* op;    // typed over "="; "" keeps it
        const char* value; // typed, or chosen when it is a listed entry
        TatConditionType type;
        const char* stored;
        const char* text;
    };
    const Case cases[] = {
        {"City", "", ":CustNo", ctParamCompare, "CustNo", "City = :CustNo"},
        {"Quantity", ">=", "100", ctValueCompare, "100", "Quantity >= 100"},
        {"City", "Like", "Quantity", ctFieldCompare, "Qty", "City Like Quantity"},
        {"Quantity", "", "Quantity", ctFieldCompare, "Qty", "Quantity = Quantity"},
        {"City", "", ":City", ctParamCompare, "City", "City = :City"},
    };
    for (const Case& c : cases) {
        Query().Conditions().Clear();
        Run<TfmCompareConditionEditor>(
            [&](TfmCompareConditionEditor& d) {
                Choose(d.edField(), c.field);
                if (*c.op) {
                    d.edOperator()->lineEdit()->clear();
                    Type(d.edOperator(), c.op);
                }
                if (d.edValue()->findText(c.value) >= 0)
                    Choose(d.edValue(), c.value);
                else
                    Type(d.edValue(), c.value);
                ClickOk(d);
            },
            &Query().Conditions());
        ASSERT_EQ(Query().Conditions().Count(), 1) << c.text;
        const TatSQLCondition& condition = Query().Conditions()[0];
        EXPECT_EQ(condition.ConditionType(), c.type) << c.text;
        EXPECT_EQ(condition.Value().typeId(), QMetaType::QString) << c.text;
        EXPECT_EQ(ts::VarToStr(condition.Value()), c.stored) << c.text;
        EXPECT_EQ(condition.FieldAlias(),
                  Query().SQLFields().FindByDisplayLabel(c.field)->FieldAlias());
        EXPECT_EQ(condition.Operator(), *c.op ? c.op : "=");
        EXPECT_EQ(condition.Text(), c.text);
    }
}

TEST_F(ConditionEditor, ComparingRefusesAnIncompleteComparison) {
    struct Case {
        const char* field;
        bool clearOperator;
        const char* value;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"", false, "1", "Expression field is not speciffied", "edField"},
        {"City", true, "1", "Expression operator is not speciffied", "edOperator"},
        {"City", false, "", "Condition right side is not speciffied", "edValue"},
        {"City", false, " ", "Condition right side is not speciffied", "edValue"},
    };
    for (const Case& c : cases) {
        Run<TfmCompareConditionEditor>([&](TfmCompareConditionEditor& d) {
            if (*c.field)
                Choose(d.edField(), c.field);
            if (c.clearOperator)
                d.edOperator()->lineEdit()->clear();
            Type(d.edValue(), c.value);
            ExpectRefused(d, c.message, d.findChild<QWidget*>(c.focused));
        });
    }
    EXPECT_EQ(Query().Conditions().Count(), 0);
}

TEST_F(ConditionEditor, PresetsChooseTheFieldAndFillTheRightSide) {
    TfmCompareConditionEditor dialog;
    dialog.SetFieldAliasPreset("qty");
    dialog.SetValuePreset(":MinQty");
    const auto* added = dynamic_cast<const TatSQLCondition*>(
        Run<TfmCompareConditionEditor>(dialog, [](TfmCompareConditionEditor& d) {
            EXPECT_EQ(d.edField()->currentText(), "Quantity");
            EXPECT_EQ(d.edValue()->currentText(), ":MinQty");
            ClickOk(d);
        }));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->ConditionType(), ctParamCompare);
    EXPECT_EQ(added->FieldAlias(), "Qty");
    EXPECT_EQ(ts::VarToStr(added->Value()), "MinQty");
    EXPECT_EQ(added->Text(), "Quantity = :MinQty");
}

TEST_F(ConditionEditor, AGroupGoesIntoTheHandedInCollectionOrTheQuerys) {
    TatSQLCondition& outer = qmtest::AddGroup(Query().Conditions(), lgAnd);
    const ts::TPersistent* inner = Run<TfmSubconditionsEditor>(
        [](TfmSubconditionsEditor& d) {
            EXPECT_EQ(d.windowTitle(), "Query collection condition");
            Choose(d.edLogicOper(), "NOT");
            ClickOk(d);
        },
        &outer.SubConditions());
    ASSERT_EQ(outer.SubConditions().Count(), 1);
    EXPECT_EQ(inner, &outer.SubConditions()[0]);
    EXPECT_EQ(outer.SubConditions()[0].ConditionType(), ctSubConditions);
    EXPECT_EQ(outer.SubConditions()[0].SubConditions().Count(), 0);
    EXPECT_TRUE(outer.SubConditions()[0].Negate());

    Run<TfmSubconditionsEditor>([](TfmSubconditionsEditor& d) { ClickOk(d); });
    EXPECT_EQ(Query().Conditions().Count(), 2);
}

TEST_F(ConditionEditor, AnExpressionIsRequiredAndCancelAddsNothing) {
    const QString before = ModelText();
    Run<TfmExpressionConditionEditor>([this](TfmExpressionConditionEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query expression condition");
        Type(d.edExpression(), "  ");
        ExpectRefused(d, "Condition expression is not speciffied", d.edExpression());
    });
    Run<TfmCompareConditionEditor>([](TfmCompareConditionEditor& d) {
        Choose(d.edField(), "City");
        Type(d.edValue(), "Paris");
        QTest::mouseClick(d.btCancel(), Qt::LeftButton);
    });
    Run<TfmSubconditionsEditor>(
        [](TfmSubconditionsEditor& d) { QTest::mouseClick(d.btCancel(), Qt::LeftButton); });
    EXPECT_EQ(ModelText(), before);
}

// The right side's list drops down wide enough for its longest entry, however narrow its box.
TEST_F(ConditionEditor, ComparingListsShowTheirEntriesWhole) {
    qmtest::AddField(Query(), "Companyname", "Customers", "CompanyName").SetDisplayLabel("Name of the company");
    Run<TfmCompareConditionEditor>([](TfmCompareConditionEditor& d) {
        for (QComboBox* combo : {d.edField(), d.edValue()}) {
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            ASSERT_TRUE(view->isVisible());
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_GE(view->visualRect(view->model()->index(i, 0)).width(),
                          view->fontMetrics().horizontalAdvance(combo->itemText(i)))
                    << combo->itemText(i).toStdString();
            combo->hidePopup();
        }
    });
}
