#include "EditorDialogTest.h"

#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "Variant.h"
#include "atMetaSQLImport.h"
#include "fCustomTableEditor.h"

#include <QLineEdit>

using TableEditor = EditorDialogTest;

namespace {

struct TableInput {
    const char* name;
    const char* alias;
    const char* joinType;
    const char* condition;
};

void Fill(TfmCustomTableEditor& d, const TableInput& in) {
    EditorDialogTest::Type(d.edTableName(), in.name);
    if (*in.alias)
        EditorDialogTest::Type(d.edTableAlias(), in.alias);
    EditorDialogTest::Choose(d.edJoinType(), in.joinType);
    EditorDialogTest::Type(d.edJoinCondition(), in.condition);
}

QString ConditionFacts(const TatSQLConditions& conditions) {
    QStringList facts;
    for (const TatSQLCondition& c : conditions) {
        if (c.ConditionType() == ctSubConditions)
            facts << QStringLiteral("(%1 %2)").arg(c.SubConditionsLogicalOper() == lgOr ? "OR"
                                                                                        : "AND",
                                                   ConditionFacts(c.SubConditions()));
        else if (c.ConditionType() == ctFieldCompare)
            facts << c.FieldAlias() + c.Operator() + ts::VarToStr(c.Value());
        else
            facts << "custom " + c.Expression();
    }
    return facts.join("; ");
}

} // namespace

TEST(DefaultTableAlias, NameUpToTheFirstPointInNameCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"CUSTOMER.DB", "Customer"},
        {"orders.dbf", "Orders"},
        {"Order Details", "Order details"},
        {"a.b.c", "A"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [name, alias] : cases)
        EXPECT_EQ(DefaultTableAlias(name), alias) << name;
}

TEST_F(TableEditor, ShowsTheSchemaTablesWithNothingChosenAndNoJoin) {
    Run<TfmCustomTableEditor>([](TfmCustomTableEditor& d) {
        EXPECT_EQ(d.windowTitle(), "Query table");
        QStringList tables;
        for (int i = 0; i < d.edTableName()->count(); ++i)
            tables << d.edTableName()->itemText(i);
        EXPECT_EQ(tables, QStringList({"Customers", "Order Details", "Orders"}));
        EXPECT_EQ(d.edTableName()->currentText(), "");
        EXPECT_EQ(d.edJoinType()->currentText(), "(no join)");
        EXPECT_EQ(d.lbInfo()->text(),
                  "Table indicated here is a data source for querying. One or more tables may be "
                  "linked together to build a query.\nJoin condition is used to link this table "
                  "to other related tables.");
    });
}

TEST_F(TableEditor, RefusesIncompleteInputWithTheFocusOnTheFaultyBox) {
    qmtest::AddTable(Query(), "Orders", "Orders");
    struct Case {
        TableInput in;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {{"", "", "(no join)", ""}, "Table name is empty", "edTableName"},
        {{"  ", "", "(no join)", ""}, "Table name is empty", "edTableName"},
        {{".dbf", "", "(no join)", ""}, "Table alias is empty", "edTableAlias"},
        {{"Orders", "ORDERS", "(no join)", ""},
         "Table alias 'ORDERS' already included in meta-sql",
         "edTableAlias"},
        {{"Customers", "", "Inner join", " "}, "Join condition is empty", "edJoinCondition"},
        {{"Customers", "", "Inner join", "Customers.CustomerID = = Orders.CustomerID"},
         "Join condition error:\nSyntax error at row 1 character 24",
         "edJoinCondition"},
    };
    for (const Case& c : cases) {
        Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
            Fill(d, c.in);
            ExpectRefused(d, c.message, d.findChild<QWidget*>(c.focused));
        });
    }
    EXPECT_EQ(Query().SQLTables().Count(), 1);
}

TEST_F(TableEditor, ASyntaxErrorIsPlacedWithinTheTypedCondition) {
    // Where the reader stops when the condition starts a line of its own, counted from that
    // line. The end of the text is the start of the next line.
    const auto positionOf = [](const QString& condition) {
        TatMetaSQL scratch;
        try {
            ImportSQL("SELECT X FROM X WHERE\n" + condition, scratch);
        } catch (const ESQLSyntaxError& e) {
            EXPECT_GE(e.Row(), 2);
            return SyntaxErrorMessage(e.Row() - 1, e.Character());
        }
        ADD_FAILURE() << "no syntax error in " << condition.toStdString();
        return QString();
    };
    for (const char* condition :
         {"Customers.CustomerID Orders.CustomerID", "A.x = B.y AND", "(A.x = B.y", "= A.x"}) {
        for (const char* joinType : {"Inner join", "(no join)"}) {
            Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
                Fill(d, {"Orders", "", joinType, condition});
                ExpectRefused(d, "Join condition error:\n" + positionOf(condition),
                              d.edJoinCondition());
            });
        }
    }
    EXPECT_EQ(Query().SQLTables().Count(), 0);
}

TEST_F(TableEditor, CancelAddsNothing) {
    const QString before = ModelText();
    Run<TfmCustomTableEditor>([](TfmCustomTableEditor& d) {
        Fill(d, {"Customers", "C", "Inner join", "C.CustomerID = Orders.CustomerID"});
        QTest::mouseClick(d.btCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(ModelText(), before);
}

TEST_F(TableEditor, JoinTypesGiveTheirLinkAndNoJoinOnlyChecksTheCondition) {
    qmtest::AddTable(Query(), "Customers", "Customers");
    qmtest::AddField(Query(), "CustomerID", "Customers", "CustomerID");
    struct Case {
        const char* joinType;
        int joins;
        TatSQLJoinType link;
    };
    const Case cases[] = {{"(no join)", 0, altInnerJoin},
                          {"Inner join", 1, altInnerJoin},
                          {"Left outer join", 1, altLeftJoin},
                          {"Right outer join", 1, altRightJoin}};
    int n = 0;
    for (const Case& c : cases) {
        const QString alias = QStringLiteral("O%1").arg(++n);
        const int fields = Query().SQLFields().Count();
        const ts::TPersistent* added = Run<TfmCustomTableEditor>([&](TfmCustomTableEditor& d) {
            Fill(d, {"Orders", alias.toLatin1().constData(), c.joinType,
                     (alias + ".CustomerID = Customers.CustomerID").toLatin1().constData()});
            ClickOk(d);
        });
        const TatSqlTable* table = Query().FindTable(alias);
        ASSERT_TRUE(table) << c.joinType;
        EXPECT_EQ(added, table);
        EXPECT_EQ(table->TableName(), "Orders");
        const TatSQLJoin* join = nullptr;
        for (const TatSQLJoin& j : Query().TableJoins())
            if (j.ForeignTableAlias() == alias)
                join = &j;
        ASSERT_EQ(join != nullptr, c.joins == 1) << c.joinType;
        if (!join) {
            EXPECT_EQ(Query().SQLFields().Count(), fields);
            continue;
        }
        EXPECT_EQ(join->LinkType(), c.link) << c.joinType;
        EXPECT_EQ(join->PrimaryTableAlias(), "");
        const QString newAlias = Query().SQLFields()[fields].FieldAlias();
        EXPECT_EQ(ConditionFacts(join->JoinConditions()), newAlias + "=CustomerID");
    }
}

TEST_F(TableEditor, JoinConditionFieldsReuseTheQueryAliasesOrAreAddedHidden) {
    qmtest::AddTable(Query(), "Customers", "Customers");
    qmtest::AddTable(Query(), "Order Details", "Details");
    qmtest::AddField(Query(), "CustomerID1", "Customers", "CustomerID");
    qmtest::AddField(Query(), "DetailOrder", "Details", "OrderID", ts::ftInteger);
    Run<TfmCustomTableEditor>([](TfmCustomTableEditor& d) {
        Fill(d, {"Orders", "", "Inner join",
                 "Customers.CustomerID = Orders.CustomerID AND "
                 "(Details.OrderID = Orders.OrderID OR Orders.OrderID = 0)"});
        ClickOk(d);
    });
    ASSERT_EQ(Query().TableJoins().Count(), 1);
    const TatSQLJoin& join = Query().TableJoins()[0];
    EXPECT_EQ(join.ForeignTableAlias(), "Orders");
    EXPECT_EQ(join.JoinConditionsLogicalOper(), lgAnd);
    EXPECT_EQ(ConditionFacts(join.JoinConditions()),
              "CustomerID1=CustomerID11; (OR DetailOrder=OrderID1; custom Orders.OrderID = 0)");
    ASSERT_EQ(Query().SQLFields().Count(), 4);
    for (int i : {2, 3}) {
        const TatSqlField& added = Query().SQLFields()[i];
        EXPECT_EQ(added.TableAlias(), "Orders");
        EXPECT_FALSE(added.Active());
    }
    EXPECT_EQ(Query().SQLFields()[2].FieldName(), "CustomerID");
    EXPECT_EQ(Query().SQLFields()[3].FieldName(), "OrderID");
}

TEST_F(TableEditor, AJoinKeepsTheConditionsOperator) {
    qmtest::AddTable(Query(), "Customers", "Customers");
    Run<TfmCustomTableEditor>([](TfmCustomTableEditor& d) {
        Fill(d, {"Orders", "", "Left outer join",
                 "Customers.CustomerID = Orders.CustomerID OR Customers.City = Orders.CustomerID"});
        ClickOk(d);
    });
    ASSERT_EQ(Query().TableJoins().Count(), 1);
    EXPECT_EQ(Query().TableJoins()[0].JoinConditionsLogicalOper(), lgOr);
    EXPECT_EQ(Query().TableJoins()[0].JoinConditions().Count(), 2);
}
