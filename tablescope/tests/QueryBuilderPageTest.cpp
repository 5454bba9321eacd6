#include "ModelBuilder.h"
#include "connection/Query.h"
#include "QueryTreeNodes.h"
#include "WindowParts.h"
#include "atADODatabase.h"
#include "atParamTreeView.h"
#include "atVisualQuery.h"

#include <QDate>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

using namespace qmtest;

namespace {

TatMetaSQL& BuilderModel(TForm1& form) { return *form.atvslqry1()->CurrentMetaSqlDef()->MetaSql(); }

// As the user's last change does: the apply follows when the delay ends.
void ApplyBuilder(TForm1& form) {
    form.atvslqry1()->ScheduleApply();
    ASSERT_TRUE(form.atvslqry1()->ApplyTimer()->isActive());
    form.atvslqry1()->ApplyTimerElapsed();
}

// The grid's header and every row, each as its cells joined by '|'.
QStringList GridTexts(TForm1& form) {
    return QStringList{gridHeader(form).join(u'|')} + gridTexts(form);
}

// The rows of typed SQL, without the header.
QStringList TypedRows(TForm1& form, const QString& sql) {
    processQuery(form, sql);
    return GridTexts(form).mid(1);
}

} // namespace

TEST(QueryBuilderPage, StartsWithOneEmptyDefinitionAndTheGridClosed) {
    Window w;
    TatVisualQuery& vq = *w.form.atvslqry1();
    EXPECT_EQ(part<QTabWidget>(w.form, "pgs1")->currentWidget()->findChild<TatVisualQuery*>(), &vq);
    ASSERT_EQ(vq.MetaSqlDefs().Count(), 1);
    EXPECT_EQ(vq.CurrentMetaSqlDef()->Title(), "(New visual query)");
    EXPECT_EQ(vq.CurrentMetaSqlDef()->MetaSQLName(), "MetaSql1");
    EXPECT_EQ(vq.OptionsForDataFields(),
              ClauseBit(coVisible) | ClauseBit(coCheckBoxes) | ClauseBit(coChangePosition));
    EXPECT_EQ(vq.TargetMetaSQL(), w.form.atmtsql1());
    EXPECT_EQ(vq.TargetDataset(), w.form.qryWorking());
    EXPECT_EQ(vq.Database(), w.form.atdtbs1());
    EXPECT_EQ(w.form.atdtbs1()->Connection(), w.form.con1());
    EXPECT_EQ(BuilderModel(w.form).SQLSyntax(), ssCustom);
    EXPECT_FALSE(BuilderModel(w.form).SyntaxConf().ParentesisInJoins());
    EXPECT_EQ(BuilderModel(w.form).SyntaxConf().InnerJoinStr(),
              w.form.atmtsql1()->SyntaxConf().InnerJoinStr());
    EXPECT_FALSE(w.form.qryWorking()->Active()) << "the empty query only closes the dataset";
}

TEST(QueryBuilderPage, BuilderAndTypedSqlTakeTurnsInTheGrid) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    TatMetaSQL& model = BuilderModel(w.form);
    AddTable(model, "Customers", "C");
    AddTable(model, "Orders", "O");
    AddField(model, "CompanyName", "C", "CompanyName").SetDisplayLabel("Company");
    AddField(model, "OrderID", "O", "OrderID", ts::ftInteger).SetDisplayLabel("Order");
    AddField(model, "CCust", "C", "CustomerID").SetActive(false);
    AddField(model, "OCust", "O", "CustomerID").SetActive(false);
    AddJoin(model, "C", "O", altInnerJoin, "CCust", "OCust");
    AddCondition(model.Conditions(), ctValueCompare, "CCust", "=", "ALFKI");
    model.OrderFields().Add().SetFieldAlias("OrderID");
    ApplyBuilder(w.form);
    const QStringList builderRows = GridTexts(w.form);
    ASSERT_EQ(builderRows.size(), 7);
    EXPECT_EQ(builderRows[0], "Company|Order");
    EXPECT_EQ(builderRows[1], "Robert E. Rees|10643");
    EXPECT_EQ(w.form.atmtsql1()->SQL(), model.SQL());

    processQuery(w.form, "SELECT ShipperID, CompanyName FROM Shippers");
    EXPECT_EQ(GridTexts(w.form).size(), 4) << "typed SQL replaces the builder's rows";

    AddCondition(model.Conditions(), ctValueCompare, "OrderID", ">", 10900);
    ApplyBuilder(w.form);
    EXPECT_EQ(GridTexts(w.form), (QStringList{"Company|Order", "Robert E. Rees|10952",
                                              "Robert E. Rees|11011"}));
}

TEST(QueryBuilderPage, JoinWithLikeAndDateConditionsRunsOnTheAccessEngine) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    TatMetaSQL& model = BuilderModel(w.form);
    AddTable(model, "Orders", "O");
    AddTable(model, "Customers", "C");
    AddField(model, "OrderID", "O", "OrderID", ts::ftInteger);
    AddField(model, "CompanyName", "C", "CompanyName");
    AddField(model, "OrderDate", "O", "OrderDate", ts::ftDateTime);
    AddField(model, "OCust", "O", "CustomerID").SetActive(false);
    AddField(model, "CCust", "C", "CustomerID").SetActive(false);
    AddJoin(model, "O", "C", altLeftJoin, "OCust", "CCust");
    AddCondition(model.Conditions(), ctValueCompare, "CompanyName", "starts", "B");
    AddCondition(model.Conditions(), ctValueCompare, "OrderDate", ">=", QDate(1998, 4, 1));
    model.OrderFields().Add().SetFieldAlias("OrderID");
    ApplyBuilder(w.form);
    const QStringList built = GridTexts(w.form).mid(1);
    EXPECT_EQ(built.size(), 6);
    EXPECT_EQ(built, TypedRows(w.form, "SELECT O.OrderID, C.CompanyName, O.OrderDate "
                                       "FROM Orders O LEFT JOIN Customers C "
                                       "ON O.CustomerID = C.CustomerID "
                                       "WHERE C.CompanyName LIKE 'B%' "
                                       "AND O.OrderDate >= #1998-04-01# ORDER BY O.OrderID"));
}

TEST(QueryBuilderPage, ContainingOnAMemoColumnComparesItsText) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    TatMetaSQL& model = BuilderModel(w.form);
    AddTable(model, "Employees", "E");
    AddField(model, "LastName", "E", "LastName");
    AddField(model, "Notes", "E", "Notes", ts::ftWideMemo).SetActive(false);
    AddCondition(model.Conditions(), ctValueCompare, "Notes", "contains", "French");
    ApplyBuilder(w.form);
    const QStringList built = GridTexts(w.form).mid(1);
    EXPECT_FALSE(built.isEmpty());
    EXPECT_EQ(built, TypedRows(w.form, "SELECT LastName FROM Employees "
                                       "WHERE Notes LIKE '%French%'"));
}

TEST(QueryBuilderPage, OpeningAnotherDatabaseRenewsTheTableNamesAndStartsTheBuilderAfresh) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    TatVisualQuery& vq = *w.form.atvslqry1();
    EXPECT_TRUE(vq.TableNameCache().contains("Customers"));
    AddTable(BuilderModel(w.form), "Customers", "C");
    w.form.OpenDatabaseFile(QStringLiteral(TS_TEST_DATA_DIR "/biblio.mdb"));
    EXPECT_FALSE(vq.TableNameCache().contains("Customers"));
    EXPECT_TRUE(vq.TableNameCache().contains("Authors"));
    EXPECT_EQ(BuilderModel(w.form).SQLTables().Count(), 0) << "the other file's query is gone";
}

TEST(QueryBuilderPage, TreeWritesTheQueryWithTheWindowsOptionsAndTheDatabasesNames) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    TatVisualQuery& vq = *w.form.atvslqry1();
    TatMetaSQL& model = BuilderModel(w.form);
    TatSqlTable& customers = AddTable(model, "Customers", "C");
    TatSqlTable& orders = AddTable(model, "Orders", "O");
    TatSqlField& company = AddField(model, "CompanyName", "C", "CompanyName");
    company.SetDisplayLabel("Company");
    AddField(model, "OrderDate", "O", "OrderDate", ts::ftDateTime).SetActive(false);
    AddJoin(model, "C", "O", altLeftJoin, "CompanyName", "OrderDate");
    TatSQLCondition& condition =
        AddCondition(model.Conditions(), ctValueCompare, "CompanyName", "starts", "B");
    vq.RefreshAll(false);
    const auto row = [&](const ts::TPersistent* obj) {
        for (QTreeWidgetItemIterator it(vq.TreeView()); *it; ++it) {
            if (NodeObject(vq.Editor(), *it) == obj)
                return *it;
        }
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    const auto pick = [&](const ts::TPersistent* obj, const QString& href) {
        QStringList values;
        bool doPopup = false;
        vq.FillLinkList(row(obj), href, values, doPopup);
        return values;
    };

    EXPECT_EQ(TatParamTreeView::NodeText(row(&orders)),
              "<A HREF=\"TNAM\" CLASS=\"MENU\">Orders</A> alias "
              "<A HREF=\"TALI\" CLASS=\"EDIT\">O</A> joined <A HREF=\"JOIN\" CLASS=\"MENU\">after"
              "</A> above tables, conditioned by ...");
    // Data fields are neither links nor new entries in the window, but they have check boxes.
    EXPECT_EQ(TatParamTreeView::NodeText(row(&company)),
              "Bring C.Companyname alias Companyname, titled \"Company\"");
    EXPECT_EQ(TatParamTreeView::StateIndex(row(&company)), 2);
    EXPECT_EQ(TatParamTreeView::StateIndex(row(model.SQLFields().Items(1))), 1);
    EXPECT_EQ(row(&model.SQLFields())->childCount(), 2);

    const QStringList tables = pick(&customers, "TNAM");
    EXPECT_EQ(tables.mid(0, 3), QStringList({"Categories", "Customers", "Employees"}));
    EXPECT_TRUE(tables.contains("Order details"));
    EXPECT_EQ(pick(&condition, "CFLD"),
              QStringList({"C (Customers)", "#sm#Company", "O (Orders)", "#sm#OrderDate"}));
}
