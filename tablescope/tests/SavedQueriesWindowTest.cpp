// The file's saved queries in the window: listed beside the tables, their columns, their SQL,
// their rows and a builder query made from them.
#include "connection/Query.h"
#include "ScriptedInteraction.h"
#include "WindowParts.h"
#include "atMetaSQL.h"
#include "atVisualQuery.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

using ts::ScriptedInteraction;
using Kind = ts::ScriptedInteraction::Shown::Kind;

namespace {

// Opens the list's context menu on `name` with a real right click and picks `action`.
void pickFromMenu(TForm1& form, const QString& name, const char* action) {
    auto* list = part<QListWidget>(form, "lstQueries");
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    auto* menu = list->findChild<QMenu*>("lstQueriesMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction* chosen = menu->findChild<QAction*>(action);
    ASSERT_NE(chosen, nullptr) << action;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

} // namespace

TEST(SavedQueriesWindow, ListsTheQueriesApartFromTablesAndClickListsTheirColumns) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    auto* queries = part<QListWidget>(w.form, "lstQueries");
    EXPECT_EQ(part<QLabel>(w.form, "lblQueryNames")->text(), "Saved Queries:");
    const QStringList names = items(queries);
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(names.first(), "Alphabetical List of Products");
    EXPECT_TRUE(names.contains("Invoices"));
    EXPECT_FALSE(items(part<QListWidget>(w.form, "lstTables")).contains("Invoices"));
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith(u'~')) << name.toStdString();

    clickRow(queries, "Order Subtotals");
    EXPECT_EQ(items(part<QListWidget>(w.form, "lstFields")), (QStringList{"OrderID", "Subtotal"}));
    clickRow(part<QListWidget>(w.form, "lstTables"), "Shippers");
    EXPECT_EQ(items(part<QListWidget>(w.form, "lstFields")), (QStringList{"ShipperID", "CompanyName", "Phone"}));
    clickRow(queries, "Quarterly Orders by Product");
    EXPECT_EQ(items(part<QListWidget>(w.form, "lstFields")),
              (QStringList{"ProductName", "CustomerID", "OrderYear", "Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"}));
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join('\n').toStdString();
}

TEST(SavedQueriesWindow, ShowSqlPutsTheQueryOnTheTextPageAndRunFillsTheGrid) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    pickFromMenu(w.form, "Ten Most Expensive Products", "ShowSql1");
    EXPECT_EQ(part<QTabWidget>(w.form, "pgs1")->currentIndex(), 0);
    EXPECT_EQ(part<SqlMemo>(w.form, "mmo1")->text(),
              "SELECT TOP 10 Products.ProductName AS [TenMostExpensiveProducts], Products.UnitPrice\nFROM [Products]\n"
              "ORDER BY Products.UnitPrice DESC");
    QTest::mouseClick(part<QPushButton>(w.form, "btnProcessQuery"), Qt::LeftButton);
    const QStringList typed = gridTexts(w.form);
    EXPECT_EQ(typed.size(), 10);

    pickFromMenu(w.form, "Ten Most Expensive Products", "RunQuery1");
    EXPECT_EQ(gridHeader(w.form), (QStringList{"TenMostExpensiveProducts", "UnitPrice"}));
    EXPECT_EQ(gridTexts(w.form), typed);

    // A double click shows the SQL too.
    auto* queries = part<QListWidget>(w.form, "lstQueries");
    const QRect rect = queries->visualItemRect(queries->findItems("Order Subtotals", Qt::MatchExactly).first());
    QTest::mouseClick(queries->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(queries->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(part<SqlMemo>(w.form, "mmo1")->text().contains("GROUP BY [Order Details].OrderID"))
        << part<SqlMemo>(w.form, "mmo1")->text().toStdString();
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join('\n').toStdString();
}

TEST(SavedQueriesWindow, ParametersAreAskedOneByOneAndCancelRunsNothing) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    w.script.inputAnswers = {QString("1/1/1997"), std::nullopt};
    pickFromMenu(w.form, "Employee Sales by Country", "RunQuery1");
    EXPECT_EQ(w.script.Texts(Kind::Input),
              (QStringList{"Enter Parameter Value: Beginning Date (DateTime)",
                           "Enter Parameter Value: Ending Date (DateTime)"}));
    EXPECT_FALSE(w.form.qryWorking()->Active());

    w.script.inputAnswers = {QString("1/1/1997"), QString("3/31/1997")};
    pickFromMenu(w.form, "Employee Sales by Country", "RunQuery1");
    EXPECT_EQ(gridRows(w.form), 92);
    // Typed SQL that names the query asks as well.
    w.script.inputAnswers = {QString("1/1/1997"), QString("1/31/1997")};
    processQuery(w.form, "SELECT Count(*) FROM [Employee Sales by Country]");
    const QStringList january = gridTexts(w.form);
    processQuery(w.form, "SELECT Count(*) FROM Orders WHERE ShippedDate BETWEEN #1/1/1997# AND #1/31/1997#");
    EXPECT_EQ(january, gridTexts(w.form));
    EXPECT_EQ(w.script.Texts(Kind::Input).size(), 6);
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join('\n').toStdString();
}

TEST(SavedQueriesWindow, OpenInQueryBuilderMakesADefinitionThatGivesTheSameRows) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    pickFromMenu(w.form, "Orders Qry", "RunQuery1");
    const QStringList run = gridTexts(w.form);
    ASSERT_FALSE(run.isEmpty());

    TatVisualQuery& builder = *w.form.atvslqry1();
    const int definitions = builder.MetaSqlDefs().Count();
    pickFromMenu(w.form, "Orders Qry", "OpenInBuilder1");
    ASSERT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join('\n').toStdString();
    EXPECT_EQ(builder.MetaSqlDefs().Count(), definitions + 1);
    EXPECT_EQ(builder.CurrentMetaSqlDef()->Title(), "Orders Qry");
    EXPECT_EQ(part<QTabWidget>(w.form, "pgs1")->currentIndex(), 1);
    const QString built = builder.CurrentMetaSqlDef()->MetaSql()->SQL();
    processQuery(w.form, built);
    EXPECT_EQ(gridTexts(w.form), run) << built.toStdString();

    // A query the builder cannot read is refused, and nothing changes.
    pickFromMenu(w.form, "Quarterly Orders by Product", "OpenInBuilder1");
    EXPECT_EQ(builder.MetaSqlDefs().Count(), definitions + 1);
    ASSERT_EQ(w.script.Texts(Kind::Error).size(), 1);
    EXPECT_EQ(w.script.Texts(Kind::Error).first(),
              "The query 'Quarterly Orders by Product' cannot be opened in the Query Builder: it is a crosstab "
              "query, and the builder makes select queries only.");
}
