#include "QueryTreeFixture.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace qmtest;
using namespace vqtest;

namespace {

class QueryTreeRows : public QueryTree {
protected:
    // One line per row: indent by depth, state image, "+" when expanded, the text as shown.
    QStringList Outline() const {
        QStringList lines;
        for (QTreeWidgetItemIterator it(vq.TreeView()); *it; ++it) {
            int depth = 0;
            for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QStringLiteral("%1%2%3 %4")
                         .arg(QString(depth * 2, u' '))
                         .arg(TatParamTreeView::StateIndex(*it))
                         .arg((*it)->isExpanded() ? QStringLiteral("+") : QString())
                         .arg((*it)->text(0));
        }
        return lines;
    }

    QString Text(const ts::TPersistent* obj) const {
        return TatParamTreeView::NodeText(RowOf(obj));
    }
};

} // namespace

TEST_F(QueryTreeRows, DefinitionAsTitleSectionsItemsAndNewEntries) {
    const QStringList expected = {
        "3 Orders <2> ...",
        "  4 Source tables...",
        "    2 Orders alias Orders",
        "    2 Customers alias C joined after above tables, conditioned by ...",
        "      2+ When Customer id equal field CUSTOMER_ID",
        "      6 (new condition)",
        "    6 (new table)",
        "  4 Data fields...",
        "    2 Bring Orders.Order_date alias Order_date, titled \"ORDER_DATE\"",
        "    2 Sum of Orders.Freight alias Freight, titled \"Freight paid\"",
        "    1 Bring Orders.Customer_id alias Customer_id, titled \"CUSTOMER_ID\"",
        "    2 Bring C.Customer_id alias C_customer_id, titled \"Customer id\"",
        "    2 Bring C.Company_name alias Company, titled \"Company\"",
        "    2 Expression FREIGHT > 100 alias Heavy, titled \"Heavy \"load\"\"",
        "    6 (new field)",
        "  4 Filter conditions...",
        "    2+ When ORDER_DATE greater or equal value \"1997-01-01\"",
        "    2+ And not Customer id different field CUSTOMER_ID",
        "    2+ And Company starting with parameter:company",
        "    2+ And ...",
        "      2+ When not  \"FREIGHT < 10 & x\"",
        "      2+ Or  True",
        "      1+ Or not  False",
        "      6 (new condition)",
        "    6 (new condition)",
        "  4 Grouping fields...",
        "    2 ORDER_DATE",
        "    1 GONE",
        "    6 (new group field)",
        "  4 Ordering fields...",
        "    2 Freight paid descending",
        "    6 (new order field)",
        "  4 Parameter editors...",
        "    2 Edit parameter:company with free typing editor, titled \"Company <name>\"",
        "    2 Edit parameter:company with dropdown automatic-list editor, titled \"Pick a "
        "company\"",
        "    2 Edit parameter:company with dropdown query-list editor, titled \"Listed "
        "companies\" ...",
        "      7 Listed companies",
        "        7 Source tables...",
        "          7 Customers alias Customers",
        "        7 Data fields...",
        "          7 Bring Customers.Company_name alias Company_name, titled \"COMPANY_NAME\"",
        "        7 Filter conditions...",
        "          7+ When  \"COUNTRY = 'UK'\"",
        "    2 Edit parameters with dropdown choose-list editor, titled \"Period\" ...",
        "      8 item \"Recent\" sets ...",
        "        9 parameter:from to \"1998-01-01\"",
        "        9 parameter:to to \"(undefined)\"",
        "        6 (new parameter assignment)",
        "      8 item \"(undefined)\" sets ...",
        "        6 (new parameter assignment)",
        "      6 (new choose item)",
        "    1 Edit parameters with dropdown check-list editor, titled \"Kinds\" ...",
        "      6 (new check item)",
        "    2 Odd & old",
        "    6 (new editor)",
    };
    EXPECT_EQ(Outline(), expected);

    // What each row stands for; rows of the nested query carry nothing.
    QTreeWidgetItem* title = vq.TreeView()->topLevelItem(0);
    EXPECT_EQ(NodeObject(vq.Editor(), title), &Def());
    EXPECT_EQ(NodeObject(vq.Editor(), title->child(0)), &Model().SQLTables());
    EXPECT_EQ(NodeObject(vq.Editor(), title->child(5)), &Def().ParamDefs());
    QTreeWidgetItem* joinRow = RowOf(join->JoinConditions().Items(0));
    ASSERT_NE(joinRow, nullptr);
    EXPECT_EQ(joinRow->parent(), RowOf(customers));
    EXPECT_EQ(RowOf(custom)->parent(), RowOf(group));
    EXPECT_EQ(RowOf(choose->ListItems()[1].ParamValues().Items(0))->parent(),
              RowOf(choose->ListItems().Items(1)));
    EXPECT_EQ(RowOf(secret), nullptr);
    QTreeWidgetItem* nestedTitle = RowOf(queryList)->child(0);
    for (QTreeWidgetItemIterator it(nestedTitle); *it && (*it)->parent() != RowOf(queryList)->parent();
         ++it)
        EXPECT_EQ(NodeObject(vq.Editor(), *it), nullptr) << S((*it)->text(0));
    EXPECT_EQ(NodeObject(vq.Editor(), RowOf(orders)->parent()->child(2)),
              NewItemMarker());
    EXPECT_EQ(S(TatParamTreeView::NodeText(nestedTitle->child(0)->child(0))),
              "<A HREF=\"QUERY\" CLASS=\"MENU\">Customers alias Customers</A>");
}

TEST_F(QueryTreeRows, RowsAreCollapsedButConditionsAndTheSelectedItemsAncestors) {
    vq.show();
    vq.RebuildTree(always);
    QTreeWidgetItem* row = RowOf(always);
    EXPECT_EQ(vq.TreeView()->currentItem(), row);
    for (QTreeWidgetItem* p = row->parent(); p; p = p->parent())
        EXPECT_TRUE(p->isExpanded()) << S(p->text(0));
    EXPECT_FALSE(RowOf(&Model().SQLTables())->isExpanded());
    EXPECT_FALSE(RowOf(customers)->isExpanded());
    EXPECT_TRUE(RowOf(join->JoinConditions().Items(0))->isExpanded());
    QTRY_VERIFY(vq.TreeView()->hasFocus());

    vq.RebuildTree();
    EXPECT_EQ(vq.TreeView()->currentItem(), nullptr);
    EXPECT_FALSE(vq.TreeView()->topLevelItem(0)->isExpanded());
}

TEST_F(QueryTreeRows, SectionOptionsDecideLinksCheckBoxesAndNewEntries) {
    vq.SetOptionsForSourceTables(ClauseBit(coVisible));
    vq.SetOptionsForDataFields(ClauseBit(coVisible) | ClauseBit(coInsertCustom) |
                               ClauseBit(coShortText));
    vq.SetOptionsForFilterConditions(ClauseBit(coVisible) | ClauseBit(coEditable));
    vq.SetOptionsForGroupingFields(0);
    vq.SetOptionsForOrderingFields(0);
    vq.SetOptionsForParameterEditors(0);
    vq.SetEditQueryTitle(false);
    vq.RebuildTree();
    const QStringList expected = {
        "3 Orders <2>",
        "  4 Source tables...",
        "    0 Orders alias Orders",
        "    0 Customers alias C joined after above tables, conditioned by ...",
        "      0+ When Customer id equal field CUSTOMER_ID",
        "  4 Data fields...",
        "    0 ORDER_DATE",
        "    0 Freight paid",
        "    0 CUSTOMER_ID",
        "    0 Customer id",
        "    0 Company",
        "    0 Heavy \"load\"",
        "    6 (new field)",
        "  4 Filter conditions...",
        "    0+ When ORDER_DATE greater or equal value \"1997-01-01\"",
        "    0+ And not Customer id different field CUSTOMER_ID",
        "    0+ And Company starting with parameter:company",
        "    0+ And ...",
        "      0+ When not  \"FREIGHT < 10 & x\"",
        "      0+ Or  True",
        "      0+ Or not  False",
        "      6 (new condition)",
        "    6 (new condition)",
    };
    EXPECT_EQ(Outline(), expected);
    EXPECT_EQ(S(Text(&Def())), "Orders &lt;2&gt;");
    EXPECT_EQ(S(Text(&Model().SQLTables())), "Source tables...");
    EXPECT_EQ(S(Text(customers)), "Customers alias C joined after above tables, conditioned by ...");
    EXPECT_EQ(S(Text(heavy)), "Heavy &quot;load&quot;");
    EXPECT_EQ(S(Text(&Model().Conditions())), "<B>Filter conditions...</B>");
    EXPECT_EQ(S(Text(always)), S(Menu("CNT", "Or") + "  " + Menu("CLOG", "True")));

    // Without a title the headings are the top rows; with nothing visible the tree is empty.
    vq.SetShowQueryTitle(false);
    vq.RebuildTree();
    EXPECT_EQ(vq.TreeView()->topLevelItemCount(), 3);
    EXPECT_EQ(NodeObject(vq.Editor(), vq.TreeView()->topLevelItem(0)), &Model().SQLTables());
    for (TQuerySection s : {qsSourceTables, qsDataFields, qsFilterConditions})
        vq.SetOptionsFor(s, kDefaultClauseOptions & ~ClauseBit(coVisible));
    vq.RebuildTree();
    EXPECT_EQ(vq.TreeView()->topLevelItemCount(), 0);
}

TEST_F(QueryTreeRows, NestedQueryLeavesOutInactiveItemsAndEmptySections) {
    TatMetaSQL& listQuery = *queryList->MetaSql();
    listQuery.SQLFields()[0].SetActive(false);
    listQuery.Conditions()[0].SetActive(false);
    listQuery.GroupFields().Add().SetFieldAlias("COMPANY_NAME");
    vq.SetOptionsForGroupingFields(kDefaultClauseOptions & ~ClauseBit(coEditable));
    vq.RebuildTree();
    QTreeWidgetItem* nested = RowOf(queryList)->child(0);
    ASSERT_NE(nested, nullptr);
    QStringList rows;
    for (QTreeWidgetItemIterator it(nested); *it && *it != RowOf(choose); ++it)
        rows << TatParamTreeView::NodeText(*it);
    const auto query = [](const QString& text) {
        return QStringLiteral("<A HREF=\"QUERY\" CLASS=\"MENU\">%1</A>").arg(text);
    };
    EXPECT_EQ(rows, QStringList({query("Listed companies"), query("Source tables..."),
                                 query("Customers alias Customers"), "Grouping fields...",
                                 "COMPANY_NAME"}));
    for (QTreeWidgetItemIterator it(nested); *it && *it != RowOf(choose); ++it)
        EXPECT_EQ(TatParamTreeView::StateIndex(*it), 7);
}

TEST_F(QueryTreeRows, NewLinkedTableShowsItsJoinBeforeItHasAName) {
    TatMetaSQL& m = Model();
    m.SQLTables().Add();
    TatSQLJoin& newJoin = m.TableJoins().Add();
    newJoin.SetLinkType(altLeftJoin);
    AddCondition(newJoin.JoinConditions(), ctFieldCompare, "", "=", QString());
    vq.RebuildTree();
    const QStringList outline = Outline();
    const QStringList tables = outline.mid(2, 7);
    EXPECT_EQ(tables, QStringList({
                          "    2 Orders alias Orders",
                          "    2 Customers alias C joined after above tables, conditioned by ...",
                          "      2+ When Customer id equal field CUSTOMER_ID",
                          "      6 (new condition)",
                          "    2 (undefined) alias (undefined) joined after above tables, "
                          "conditioned by ...",
                          "      2+ When (undefined) equal field (undefined)",
                          "      6 (new condition)",
                      }));
}
