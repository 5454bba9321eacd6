#include "EditorDialogTest.h"

#include "Exception.h"
#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "fCustomGroupEditor.h"
#include "fCustomOrderEditor.h"
#include "fExpressionFieldEditor.h"
#include "fSingleFieldEditor.h"

#include <QLineEdit>

namespace {

class FieldEditor : public EditorDialogTest {
protected:
    FieldEditor() {
        qmtest::AddTable(Query(), "Customers", "Customers");
        qmtest::AddTable(Query(), "Orders", "O");
        qmtest::AddField(Query(), "City", "Customers", "City");
    }
};

struct SingleInput {
    const char* table; // shown text, "" for none
    const char* field;
    const char* dataType; // "" keeps what the field chose
    const char* aggregation;
    const char* alias;
    const char* label;
};

void Fill(TfmSingleFieldEditor& d, const SingleInput& in) {
    if (*in.table)
        EditorDialogTest::Choose(d.edTable(), in.table);
    EditorDialogTest::Type(d.edFieldName(), in.field);
    if (*in.dataType)
        EditorDialogTest::Choose(d.edDataType(), in.dataType);
    EditorDialogTest::Choose(d.edAggregation(), in.aggregation);
    EditorDialogTest::Type(d.edFieldAlias(), in.alias);
    EditorDialogTest::Type(d.edDisplayLabel(), in.label);
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

TEST_F(FieldEditor, SingleFieldListsTablesColumnsTypesAndAggregations) {
    Run<TfmSingleFieldEditor>([](TfmSingleFieldEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query single field");
        EXPECT_EQ(Items(d.edTable()), QStringList({"Customers (Customers)", "Orders (O)"}));
        EXPECT_EQ(d.edTable()->currentIndex(), -1);
        EXPECT_EQ(Items(d.edDataType()),
                  QStringList({"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                               "ftBoolean", "ftFloat", "ftCurrency", "ftDate", "ftTime",
                               "ftDateTime", "ftAutoInc", "ftMemo", "ftVariant"}));
        EXPECT_EQ(d.edDataType()->currentText(), "ftUnknown");
        EXPECT_EQ(Items(d.edAggregation()),
                  QStringList({"(none)", "Row count", "Sum", "Maximum", "Minimum", "Average"}));
        EXPECT_EQ(d.edAggregation()->currentText(), "(none)");

        Choose(d.edTable(), "Orders (O)");
        EXPECT_EQ(Items(d.edFieldName()),
                  QStringList({"OrderID", "CustomerID", "OrderDate", "Freight", "Quantity",
                               "Shape"}));
        EXPECT_EQ(d.edFieldName()->currentText(), "");
        Type(d.edFieldName(), "Qu");
        EXPECT_EQ(d.edFieldName()->currentText(), "Quantity");
        EXPECT_EQ(d.edDataType()->currentText(), "ftInteger");
        // The engine's types stand as the list's: currency for ftBCD, string for ftWideString.
        Choose(d.edFieldName(), "Freight");
        EXPECT_EQ(d.edDataType()->currentText(), "ftCurrency");
        Choose(d.edFieldName(), "CustomerID");
        EXPECT_EQ(d.edDataType()->currentText(), "ftString");
        Choose(d.edFieldName(), "Shape"); // ftADT has no entry
        EXPECT_EQ(d.edDataType()->currentIndex(), -1);
    });
}

TEST_F(FieldEditor, SingleFieldDefaultsAliasAndLabelFromTheName) {
    const ts::TPersistent* added = Run<TfmSingleFieldEditor>([](TfmSingleFieldEditor& d) {
        Fill(d, {"Orders (O)", "CustNo", "ftInteger", "(none)", "", ""});
        ClickOk(d);
    });
    ASSERT_EQ(Query().SQLFields().Count(), 2);
    const TatSqlField& field = Query().SQLFields()[1];
    EXPECT_EQ(added, &field);
    EXPECT_EQ(field.ExpressionType(), etStandard);
    EXPECT_EQ(field.TableAlias(), "O");
    EXPECT_EQ(field.FieldName(), "CustNo");
    EXPECT_EQ(field.DataType(), ts::ftInteger);
    EXPECT_EQ(field.GroupFunction(), agfNone);
    EXPECT_EQ(field.FieldAlias(), "CustNo");
    EXPECT_EQ(field.DisplayLabel(), "CustNo");
    EXPECT_EQ(field.OwnDisplayLabel(), ""); // follows the alias
    EXPECT_TRUE(field.Active());
    EXPECT_TRUE(field.Visible());
    EXPECT_EQ(field.Options(), FieldOptionBit(foCanOrderBy) | FieldOptionBit(foCanUseInCondition));
}

TEST_F(FieldEditor, SingleFieldCountsTextButDoesNotSumIt) {
    Run<TfmSingleFieldEditor>([](TfmSingleFieldEditor& d) {
        Fill(d, {"Customers (Customers)", "CompanyName", "", "Row count", "Companies", "Count"});
        ClickOk(d);
    });
    ASSERT_EQ(Query().SQLFields().Count(), 2);
    EXPECT_EQ(Query().SQLFields()[1].GroupFunction(), agfCount);
    EXPECT_EQ(Query().SQLFields()[1].DataType(), ts::ftString);
    EXPECT_EQ(Query().SQLFields()[1].OwnDisplayLabel(), "Count");
}

TEST_F(FieldEditor, SingleFieldRefusesIncompleteInput) {
    struct Case {
        SingleInput in;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {{"", "City", "", "(none)", "", ""}, "Table not indicated", "edTable"},
        {{"Orders (O)", "", "", "(none)", "X", ""}, "Field name not indicated", "edFieldName"},
        {{"Orders (O)", "Shape", "", "(none)", "", ""}, "Data type not indicated", "edDataType"},
        {{"Customers (Customers)", "CompanyName", "", "Sum", "", ""},
         "Aggregation function 'Sum' not allowed with data type 'ftString'",
         "edAggregation"},
        {{"Customers (Customers)", "CompanyName", "ftMemo", "Average", "", ""},
         "Aggregation function 'Average' not allowed with data type 'ftMemo'",
         "edAggregation"},
        {{"Customers (Customers)", "CompanyName", "", "(none)", " ", ""},
         "Field alias not indicated",
         "edFieldAlias"},
        {{"Customers (Customers)", "City", "", "(none)", "", ""},
         "Field alias is not unique on meta-sql",
         "edFieldAlias"},
        {{"Customers (Customers)", "Town", "", "(none)", "CITY", ""},
         "Field alias is not unique on meta-sql",
         "edFieldAlias"},
    };
    for (const Case& c : cases) {
        Run<TfmSingleFieldEditor>([&](TfmSingleFieldEditor& d) {
            Fill(d, c.in);
            ExpectRefused(d, c.message, d.findChild<QWidget*>(c.focused));
        });
    }
    EXPECT_EQ(Query().SQLFields().Count(), 1);
}

TEST_F(FieldEditor, ExpressionFieldKeepsALabelEqualToItsAlias) {
    const ts::TPersistent* added = Run<TfmExpressionFieldEditor>([](TfmExpressionFieldEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query expression field");
        Type(d.edExpression(), "O.Quantity * 2");
        Choose(d.edDataType(), "ftFloat");
        Choose(d.edAggregation(), "Sum");
        Type(d.edFieldAlias(), "Twice");
        ClickOk(d);
    });
    ASSERT_EQ(Query().SQLFields().Count(), 2);
    const TatSqlField& field = Query().SQLFields()[1];
    EXPECT_EQ(added, &field);
    EXPECT_EQ(field.ExpressionType(), etCustomExpr);
    EXPECT_EQ(field.CustomExpression(), "O.Quantity * 2");
    EXPECT_EQ(field.GroupFunction(), agfSum);
    EXPECT_EQ(field.DataType(), ts::ftFloat);
    EXPECT_EQ(field.FieldAlias(), "Twice");
    EXPECT_EQ(field.OwnDisplayLabel(), "Twice");
    EXPECT_TRUE(field.Active());
}

TEST_F(FieldEditor, ExpressionFieldRefusesIncompleteInput) {
    struct Case {
        const char* expression;
        const char* dataType;
        const char* aggregation;
        const char* alias;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"", "ftFloat", "(none)", "A", "Field expression not indicated", "edExpression"},
        {"Notes", "ftMemo", "Maximum", "A",
         "Aggregation function 'Maximum' not allowed with data type 'ftMemo'", "edAggregation"},
        {"Notes", "ftVariant", "Minimum", "A",
         "Aggregation function 'Minimum' not allowed with data type 'ftVariant'", "edAggregation"},
        {"1 + 1", "ftInteger", "(none)", "", "Field alias not indicated", "edFieldAlias"},
        {"1 + 1", "ftInteger", "(none)", "city", "Field alias is not unique on meta-sql",
         "edFieldAlias"},
    };
    for (const Case& c : cases) {
        Run<TfmExpressionFieldEditor>([&](TfmExpressionFieldEditor& d) {
            Type(d.edExpression(), c.expression);
            Choose(d.edDataType(), c.dataType);
            Choose(d.edAggregation(), c.aggregation);
            Type(d.edFieldAlias(), c.alias);
            ExpectRefused(d, c.message, d.findChild<QWidget*>(c.focused));
        });
    }
    EXPECT_EQ(Query().SQLFields().Count(), 1);
}

TEST_F(FieldEditor, CancelAddsNoField) {
    const QString before = ModelText();
    Run<TfmSingleFieldEditor>([](TfmSingleFieldEditor& d) {
        Fill(d, {"Orders (O)", "Quantity", "", "Sum", "Total", "Total"});
        QTest::mouseClick(d.btCancel(), Qt::LeftButton);
    });
    Run<TfmExpressionFieldEditor>([](TfmExpressionFieldEditor& d) {
        Type(d.edExpression(), "1");
        Type(d.edFieldAlias(), "One");
        QTest::mouseClick(d.btCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(ModelText(), before);
}

TEST_F(FieldEditor, GroupFieldByLabelByExpressionOrByAHiddenField) {
    TatSqlField& total = qmtest::AddField(Query(), "Total", "O", "Quantity", ts::ftInteger, agfSum);
    total.SetDisplayLabel("Sum of quantity");
    struct Case {
        const char* typed; // "" keeps the first label, chosen when the dialog shows
        const char* alias;
    };
    const Case cases[] = {
        {"", "City"},
        {"Sum of quantity", "Total"},
        {"customers.city", "City"},
        {"UCASE(Customers.City)", "Expr"},
        {"LEFT(Customers.City, 1)", "Expr1"},
    };
    for (const Case& c : cases) {
        const ts::TPersistent* added = Run<TfmCustomGroupEditor>([&](TfmCustomGroupEditor& d) {
            EXPECT_EQ(Items(d.edFieldExpr()), QStringList({"City", "Sum of quantity"}));
            EXPECT_EQ(d.edFieldExpr()->currentText(), "City");
            if (*c.typed) {
                d.edFieldExpr()->lineEdit()->clear();
                Type(d.edFieldExpr(), c.typed);
            }
            ClickOk(d);
        });
        ASSERT_TRUE(added) << c.typed;
        EXPECT_EQ(added, &Query().GroupFields()[Query().GroupFields().Count() - 1]);
        EXPECT_EQ(static_cast<const TatSQLGroupField*>(added)->FieldAlias(), c.alias) << c.typed;
    }
    ASSERT_EQ(Query().SQLFields().Count(), 4);
    const TatSqlField& hidden = Query().SQLFields()[2];
    EXPECT_EQ(hidden.ExpressionType(), etCustomExpr);
    EXPECT_EQ(hidden.CustomExpression(), "UCASE(Customers.City)");
    EXPECT_EQ(hidden.DataType(), ts::ftUnknown);
    EXPECT_FALSE(hidden.Active());
    EXPECT_TRUE(hidden.Options() & FieldOptionBit(foHiddenFromUser));
}

TEST_F(FieldEditor, OrderFieldTakesTheChosenFieldAndDirection) {
    qmtest::AddField(Query(), "Qty", "O", "Quantity", ts::ftInteger);
    const ts::TPersistent* added = Run<TfmCustomOrderEditor>([](TfmCustomOrderEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query order field");
        EXPECT_EQ(Items(d.edFieldExpr()), QStringList({"City", "Qty"}));
        EXPECT_EQ(Items(d.edAggregation()), QStringList({"Ascending", "Descending"}));
        Choose(d.edFieldExpr(), "Qty");
        Choose(d.edAggregation(), "Descending");
        ClickOk(d);
    });
    ASSERT_EQ(Query().OrderFields().Count(), 1);
    EXPECT_EQ(added, &Query().OrderFields()[0]);
    EXPECT_EQ(Query().OrderFields()[0].FieldAlias(), "Qty");
    EXPECT_EQ(Query().OrderFields()[0].SortType(), ortDescending);
}

TEST_F(FieldEditor, GroupAndOrderNeedAField) {
    Query().SQLFields().Clear();
    Run<TfmCustomGroupEditor>([this](TfmCustomGroupEditor& d) {
        EXPECT_EQ(d.edFieldExpr()->count(), 0);
        ExpectRefused(d, "Field not indicated", d.edFieldExpr());
    });
    Run<TfmCustomOrderEditor>([this](TfmCustomOrderEditor& d) {
        Type(d.edFieldExpr(), " ");
        ExpectRefused(d, "Field not indicated", d.edFieldExpr());
    });
    EXPECT_EQ(Query().GroupFields().Count(), 0);
    EXPECT_EQ(Query().OrderFields().Count(), 0);
}

TEST_F(FieldEditor, ASchemaThatFailsIsReportedAndTheDialogGoesOn) {
    TatDatabase failing;
    failing.SetOnRetrieveFieldNameListEvent([](const QString&, ts::TStrings&) {
        throw ts::EDatabaseError("The file could not be read");
    });
    VisualQuery().SetDatabase(&failing);
    Run<TfmSingleFieldEditor>([this](TfmSingleFieldEditor& d) {
        Choose(d.edTable(), "Customers (Customers)");
        EXPECT_EQ(Errors(), QStringList({"The file could not be read"}));
        EXPECT_EQ(d.edFieldName()->count(), 0);
        Type(d.edFieldName(), "Freight");
        Choose(d.edDataType(), "ftCurrency");
        ClickOk(d);
    });
    ASSERT_EQ(Query().SQLFields().Count(), 2);
    EXPECT_EQ(Query().SQLFields()[1].FieldName(), "Freight");
    EXPECT_EQ(Query().SQLFields()[1].TableAlias(), "Customers");
}
