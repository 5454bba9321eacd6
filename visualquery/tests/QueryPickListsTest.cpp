#include "QueryTreeFixture.h"
#include "ParamLinkText.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using namespace qmtest;
using namespace vqtest;

namespace {

class QueryPickLists : public QueryTree {
protected:
    // The new-item entry under the row of `container`.
    QTreeWidgetItem* NewEntryUnder(const ts::TPersistent* container) {
        QTreeWidgetItem* row = RowOf(container);
        EXPECT_NE(row, nullptr);
        for (int i = 0; row && i < row->childCount(); ++i) {
            if (NodeObject(vq.Editor(), row->child(i)) == NewItemMarker())
                return row->child(i);
        }
        ADD_FAILURE() << "no new-item entry";
        return nullptr;
    }
};

const QStringList kConditionChoices = {
    "Compare a field to another field", "Compare a field to a parametric value",
    "Compare a field to a specific value", "Custom expression (SQL syntax)",
    "Nested conditions ..."};

const QStringList kTwoTableFields = {"ORDERS (ORDERS)", "#sm#CUSTOMER_ID", "#sm#Freight paid",
                                     "#sm#ORDER_DATE",  "#sm#SECRET",      "C (CUSTOMERS)",
                                     "#sm#Company",     "#sm#Customer id"};

} // namespace

TEST_F(QueryPickLists, ListPerHref) {
    const TatSQLCondition* joinCondition = join->JoinConditions().Items(0);
    const struct {
        const char* href;
        const ts::TPersistent* row;
        QStringList values;
    } cases[] = {
        {"CNT", since, {"When", "When not"}},
        {"CNT", otherId, {"And", "And not", "Or", "Or not"}},
        {"CNT", custom, {"When", "When not"}},
        {"CNT", always, {"And", "And not", "Or", "Or not"}},
        {"CFLD", since, kTwoTableFields},
        {"CFL2", otherId, kTwoTableFields},
        {"CFLD", custom, kTwoTableFields},
        {"FLD", groupByDate, kTwoTableFields},
        {"FLD", byFreight, kTwoTableFields},
        // A join condition: its own table's fields in field order; the other field from the
        // tables above it, without headings.
        {"CFLD", joinCondition, {"Customer id", "Company"}},
        {"CFL2", joinCondition, {"CUSTOMER_ID", "Freight paid", "ORDER_DATE", "SECRET"}},
        {"COPR", since, {"equal", "different", "greater than", "less than", "greater or equal",
                         "less or equal", "like", "starting with", "ending with", "containning"}},
        {"CLOG", always, {"True", "False"}},
        {"CTYP", since, {"parameter", "field", "value"}},
        {"TNAM", orders, {"Customers", "Order details", "Orders", "Products"}},
        {"JOIN", customers, {"after", "before", "with"}},
        {"FKND", freight, {"Bring (bring individual field value from database table)",
                           "Count (count field value occurencies on a group of records)",
                           "Sum of (compute the sum os field value on a group of records)",
                           "Maximum of (evaluate the maximum field value on a group of records)",
                           "Minimum of (evaluate the minum field value on a group of record)",
                           "Average of (evaluate the field value average on a group of records)"}},
        {"FTAL", freight, {"Orders as Orders", "Customers as C"}},
        {"FNAM", company, {"Address", "Company_name", "Customer_id"}},
        {"FNAM", heavy, {}},
        {"SORT", byFreight, {"ascending", "descending"}},
        {"PNAM", freeEdit, {"Company"}},
        {"PKND", freeEdit, {"free typing", "dropdown automatic-list", "dropdown query-list",
                            "dropdown choose-list", "dropdown check-list"}},
        {"QUERY", queryList, {}},
        {"TALI", orders, {}},
        {"NONE", orders, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pick(c.href, c.row), c.values) << c.href;
    // FNAM asks for the table under the name the database listed.
    EXPECT_EQ(askedFieldTables, QStringList{"customers"});
}

TEST_F(QueryPickLists, NewItemChoicesByContainer) {
    const struct {
        const ts::TPersistent* container;
        QStringList values;
    } cases[] = {
        {&Model().SQLTables(), {"Single table", "Table linked to another"}},
        {&Model().SQLFields(), {"Single field", "Field calculated by an expression"}},
        {&Model().Conditions(), kConditionChoices},
        {group, kConditionChoices},
        {customers, kConditionChoices},
        {&Model().GroupFields(), {}},
        {&Model().OrderFields(), {}},
        {&Def().ParamDefs(), {}},
        {choose, {}},
        {choose->ListItems().Items(1), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pick("NEW", NewEntryUnder(c.container)), c.values);
}

TEST_F(QueryPickLists, FieldListsOfOneTableAndOfLinkedTables) {
    // A third table linked to the second: its join condition offers the two tables above it,
    // under headings.
    TatSqlTable& products = AddTable(Model(), "PRODUCTS", "P");
    AddField(Model(), "PRODUCT", "P", "PRODUCT_NAME");
    TatSQLJoin& productJoin = AddJoin(Model(), "C", "P", altInnerJoin, "PRODUCT", "COMPANY");
    vq.RebuildTree();
    EXPECT_EQ(Pick("CFL2", productJoin.JoinConditions().Items(0)), kTwoTableFields);
    EXPECT_EQ(Pick("CFLD", productJoin.JoinConditions().Items(0)), QStringList{"PRODUCT"});
    (void)products;

    // One table: its fields alone, sorted ignoring case (a calculated field reads as the only
    // table's).
    Model().SQLTables().Delete(2);
    Model().SQLTables().Delete(1);
    vq.RebuildTree();
    EXPECT_EQ(Pick("FLD", groupByDate),
              QStringList({"CUSTOMER_ID", "Freight paid", "Heavy \"load\"", "ORDER_DATE",
                           "SECRET"}));
}

TEST_F(QueryPickLists, LinkedTableThatComesFirstOffersNothingToCompareWith) {
    Model().SQLTables().Move(1, 0);
    vq.RebuildTree();
    QStringList values{"left over"};
    bool doPopup = true;
    vq.FillLinkList(RowOf(join->JoinConditions().Items(0)), "CFL2", values, doPopup);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(doPopup);
}

TEST_F(QueryPickLists, TableNameCacheIsReadOnceUntilDatabaseIsAssigned) {
    Pick("TNAM", orders);
    Pick("TNAM", customers);
    EXPECT_EQ(tableListReads, 1);
    vq.SetDatabase(&database);
    vq.SetDisablePrettyText(true);
    EXPECT_EQ(Pick("TNAM", orders),
              QStringList({"customers", "order details", "ORDERS", "Products"}));
    EXPECT_EQ(tableListReads, 2);

    // Without a database: no names to pick, and names are typed into edit links.
    vq.SetDatabase(nullptr);
    vq.SetDisablePrettyText(false);
    vq.RebuildTree();
    EXPECT_EQ(Pick("TNAM", orders), QStringList());
    EXPECT_EQ(Pick("FNAM", company), QStringList());
    const QString tableRow = TatParamTreeView::NodeText(RowOf(orders));
    const QString fieldRow = TatParamTreeView::NodeText(RowOf(company));
    EXPECT_TRUE(tableRow.startsWith(Edit("TNAM", "Orders"))) << S(tableRow);
    EXPECT_TRUE(fieldRow.contains(Edit("FNAM", "Company_name"))) << S(fieldRow);
}

TEST_F(QueryPickLists, ClickedLinkOpensItsListWithTableSubmenus) {
    vq.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
    TatParamTreeView& tree = *vq.TreeView();
    const auto click = [&](const ts::TPersistent* obj, int link) {
        vq.RebuildTree(obj);
        vq.UpdateLayout();
        QTreeWidgetItem* row = RowOf(obj);
        tree.scrollToItem(row);
        const QPoint at = tree.LinkRect(row, link).center();
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    };
    QStringList shown;
    QTimer::singleShot(0, &tree, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            QStringList sub;
            if (action->menu()) {
                for (const QAction* a : action->menu()->actions())
                    sub << a->text();
            }
            shown << action->text() + (sub.isEmpty() ? QString() : ": " + sub.join(", "));
        }
        menu->close();
    });
    click(since, 1); // the field link, after the connector
    EXPECT_EQ(shown, QStringList({"ORDERS (ORDERS): CUSTOMER_ID, Freight paid, ORDER_DATE, SECRET",
                                  "C (CUSTOMERS): Company, Customer id"}));

    // An empty list opens nothing.
    Model().SQLTables().Move(1, 0);
    bool opened = false;
    QTimer::singleShot(0, &tree, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    click(join->JoinConditions().Items(0), 4); // the second field, after CNT CFLD COPR CTYP
    EXPECT_EQ(TatParamTreeView::NodeText(tree.currentItem()).count("CFL2"), 1);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

// A new editor's name link in a query without parameters opens no empty list: it says what to
// do.
TEST_F(QueryPickLists, EditorNameLinkWithoutParametersSaysWhatToDo) {
    vq.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
    named->Collection()->Delete(named->Index());
    Model().UpdateParams();
    ASSERT_EQ(Model().Params().Count(), 0);
    TatParamDef& fresh = Def().ParamDefs().Add();
    fresh.SetParamType(ptFreeEdit);
    vq.RebuildTree(&fresh);
    vq.UpdateLayout();
    TatParamTreeView& tree = *vq.TreeView();
    QTreeWidgetItem* row = RowOf(&fresh);
    tree.scrollToItem(row);
    const int link = ts::FindParamLink(ts::ParseParamLinks(TatParamTreeView::NodeText(row)), "PNAM");
    ASSERT_GE(link, 0);
    const QPoint at = tree.LinkRect(row, link).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Information),
              QStringList({"The query has no parameter yet: add a condition that compares a "
                           "field to a parametric value, then choose its name here."}));
}
