#include "BuilderWindow.h"
#include "connection/Query.h"
#include "RenamedCopy.h"
#include "TempDir.h"

#include <QContextMenuEvent>

namespace {

// Customers, and Orders linked to it by a join condition picked field by field.
void PickCustomersAndTheirOrders(BuilderUser& user) {
    TatMetaSQL& model = user.Model();
    QTreeWidgetItem* tables = user.RowOf(&model.SQLTables());
    user.Pick(user.NewEntryUnder(tables), "NEW", {"Single table"});
    ASSERT_EQ(model.SQLTables().Count(), 1);
    user.Pick(user.RowOf(model.SQLTables().Items(0)), "TNAM", {"Customers"});
    user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW",
              {"Table linked to another"});
    ASSERT_EQ(model.SQLTables().Count(), 2);
    TatSqlTable& orders = model.SQLTables()[1];
    user.Pick(user.RowOf(&orders), "TNAM", {"Orders"});
    EXPECT_EQ(orders.TableAlias(), "Orders");
    QTest::mouseClick(user.tree.viewport(), Qt::LeftButton, {}, user.RowPoint(user.RowOf(&orders)));
    ASSERT_TRUE(user.RowOf(&orders)->isExpanded()) << "a click on the row opens its join";
    ASSERT_EQ(model.TableJoins().Count(), 1);
    TatSQLCondition& on = model.TableJoins()[0].JoinConditions()[0];
    user.Pick(user.RowOf(&on), "CFLD", {"Customerid1"});
    user.Pick(user.RowOf(&on), "CFL2", {"Customerid"});
    EXPECT_EQ(model.SQLFields().FindField(on.FieldAlias())->TableAlias(), "Orders");
    EXPECT_EQ(model.SQLFields().FindField(on.Value().toString())->TableAlias(), "Customers");
}

} // namespace

// A whole query built by clicks, picks and typing gives the rows of the same query typed.
TEST(BuilderSession, QueryBuiltByHandGivesTheRowsOfTheTypedSql) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatVisualQuery& vq = *w.form.atvslqry1();
    // The window's data fields have neither links nor Include entries; the session needs both.
    vq.SetOptionsForDataFields(kDefaultClauseOptions);
    TatMetaSQL& model = user.Model();
    PickCustomersAndTheirOrders(user);
    if (testing::Test::HasFatalFailure())
        return;

    // Three fields from the Include menu, the third summed.
    QTreeWidgetItem* fields = user.RowOf(&model.SQLFields());
    user.Include(fields, {"Include ...", "Customers (Customers)", "Companyname"});
    user.Include(user.RowOf(&model.SQLFields()),
                 {"Include ...", "Customers (Customers)", "Country"});
    user.Include(user.RowOf(&model.SQLFields()), {"Include ...", "Orders (Orders)", "Freight"});
    TatSqlField* freight = model.SQLFields().FindByDisplayLabel("Freight");
    ASSERT_NE(freight, nullptr);
    EXPECT_TRUE(freight->Active());
    user.Pick(user.RowOf(freight), "FKND",
              {"Sum of (compute the sum os field value on a group of records)"});
    EXPECT_EQ(freight->GroupFunction(), agfSum);

    // A nested group: Country equal "Germany" or Country equal the parameter.
    user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
              {"Nested conditions ..."});
    ASSERT_EQ(model.Conditions().Count(), 1);
    TatSQLCondition& group = model.Conditions()[0];
    user.Pick(user.NewEntryUnder(user.RowOf(&group)), "NEW",
              {"Compare a field to a specific value"});
    ASSERT_EQ(group.SubConditions().Count(), 1);
    TatSQLCondition& germany = group.SubConditions()[0];
    user.Pick(user.RowOf(&germany), "CFLD", {"Customers (Customers)", "Country"});
    user.Type(user.RowOf(&germany), "CVAL", "Germany");
    user.Pick(user.NewEntryUnder(user.RowOf(&group)), "NEW",
              {"Compare a field to a parametric value"});
    ASSERT_EQ(group.SubConditions().Count(), 2);
    TatSQLCondition& chosen = group.SubConditions()[1];
    user.Pick(user.RowOf(&chosen), "CFLD", {"Customers (Customers)", "Country"});
    EXPECT_EQ(chosen.Value().toString(), "Country");
    user.Pick(user.RowOf(&chosen), "CNT", {"Or"});
    EXPECT_EQ(group.SubConditions().LogicalOper(), lgOr);

    // A free typing editor for the parameter, by its dialog, given a value.
    w.script.dialogHandler = [](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Free parameter editor");
        auto* name = dialog.findChild<QComboBox*>("edParamName");
        QTest::keyClicks(name->lineEdit(), "Country");
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edCaption"), "Pick a country");
        QTest::mouseClick(dialog.findChild<QPushButton*>("btOk"), Qt::LeftButton);
        return dialog.result();
    };
    user.Include(user.RowOf(&vq.CurrentMetaSqlDef()->ParamDefs()),
                 {"Include ...", "Free typing editor"});
    ASSERT_EQ(vq.CurrentMetaSqlDef()->ParamDefs().Count(), 1);
    TatParamDef& editor = vq.CurrentMetaSqlDef()->ParamDefs()[0];
    EXPECT_EQ(editor.Name(), "Country");
    EXPECT_EQ(editor.Caption(), "Pick a country");
    ASSERT_NE(editor.Control(), nullptr);
    ASSERT_TRUE(editor.Control()->isVisible());
    QTest::mouseClick(editor.Control(), Qt::LeftButton);
    QTest::keyClicks(editor.Control(), "France");

    // Ordered by the company.
    user.Include(user.RowOf(&model.OrderFields()),
                 {"Include ...", "Customers (Customers)", "Companyname"});
    ASSERT_EQ(model.OrderFields().Count(), 1);

    ASSERT_TRUE(vq.ApplyTimer()->isActive());
    vq.ApplyTimerElapsed();
    ASSERT_TRUE(w.form.qryWorking()->Active()) << w.form.atmtsql1()->SQL().toStdString();
    EXPECT_EQ(gridHeader(w.form), QStringList({"Companyname", "Country", "Freight"}));
    const QStringList built = gridTexts(w.form);

    const QString typed =
        "SELECT Customers.CompanyName, Customers.Country, Sum(Orders.Freight) "
        "FROM Customers LEFT JOIN Orders ON Orders.CustomerID = Customers.CustomerID "
        "WHERE (Customers.Country = 'Germany' OR Customers.Country = 'France') "
        "GROUP BY Customers.CompanyName, Customers.Country ORDER BY Customers.CompanyName";
    const QStringList expected = TypedRows(w.form, typed);
    EXPECT_EQ(expected.size(), 22) << "11 German and 11 French customers, one without orders";
    EXPECT_EQ(built, expected) << w.form.atmtsql1()->SQL().toStdString();
}

// As the window is set up: data fields come in by their check boxes.
TEST(BuilderSession, WindowsDataFieldsComeInByTheirCheckBoxes) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatMetaSQL& model = user.Model();
    PickCustomersAndTheirOrders(user);
    if (testing::Test::HasFatalFailure())
        return;

    user.TickFields({"Companyname", "City", "Orderid"});
    ASSERT_TRUE(user.RowOf(&model.SQLFields())->isExpanded());
    for (const char* label : {"Companyname", "City", "Orderid"})
        EXPECT_TRUE(model.SQLFields().FindByDisplayLabel(label)->Active()) << label;
    user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
              {"Compare a field to a specific value"});
    ASSERT_EQ(model.Conditions().Count(), 1);
    TatSQLCondition& spain = model.Conditions()[0];
    user.Pick(user.RowOf(&spain), "CFLD", {"Customers (Customers)", "Country"});
    user.Type(user.RowOf(&spain), "CVAL", "Spain");

    ASSERT_TRUE(w.form.atvslqry1()->ApplyTimer()->isActive());
    w.form.atvslqry1()->ApplyTimerElapsed();
    EXPECT_EQ(gridHeader(w.form), QStringList({"Companyname", "City", "Orderid"}));
    QStringList built = gridTexts(w.form);
    QStringList expected = TypedRows(
        w.form, "SELECT Customers.CompanyName, Customers.City, Orders.OrderID "
                "FROM Customers LEFT JOIN Orders ON Orders.CustomerID = Customers.CustomerID "
                "WHERE Customers.Country = 'Spain'");
    built.sort();
    expected.sort();
    EXPECT_EQ(built.size(), 24) << "23 orders of Spanish customers and one customer without";
    EXPECT_EQ(built, expected) << w.form.atmtsql1()->SQL().toStdString();
}

// A condition on a column whose name is no plain identifier, and one on computed text, give the
// rows of the same conditions typed: the name is delimited, the text compares as Access does.
TEST(BuilderSession, ConditionsOnAHyphenatedColumnAndOnComputedText) {
    ts::test::TempDir dir;
    const auto file = ts::test::WriteRenamedCopy(TS_TEST_DATA_DIR "/Northwind.mdb", u"ReportsTo",
                                                 u"Report-To", dir.Path(), "renamed.mdb");
    BuilderWindow w(QString::fromStdString(file.string()));
    BuilderUser& user = w.user;
    TatMetaSQL& model = user.Model();
    user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW", {"Single table"});
    ASSERT_EQ(model.SQLTables().Count(), 1);
    user.Pick(user.RowOf(model.SQLTables().Items(0)), "TNAM", {"Employees"});

    user.TickFields({"Lastname"});

    user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
              {"Compare a field to a specific value"});
    ASSERT_EQ(model.Conditions().Count(), 1);
    TatSQLCondition& boss = model.Conditions()[0];
    user.Pick(user.RowOf(&boss), "CFLD", {"Report-to"});
    user.Type(user.RowOf(&boss), "CVAL", "2");
    user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
              {"Custom expression (SQL syntax)"});
    ASSERT_EQ(model.Conditions().Count(), 2);
    TatSQLCondition& initial = model.Conditions()[1];
    user.Type(user.RowOf(&initial), "CEXP", "Left(Employees.LastName, 1) IN ('b', 'c', 'd')");

    ASSERT_TRUE(w.form.atvslqry1()->ApplyTimer()->isActive());
    w.form.atvslqry1()->ApplyTimerElapsed();
    ASSERT_TRUE(w.form.qryWorking()->Active()) << w.form.atmtsql1()->SQL().toStdString();
    QStringList built = gridTexts(w.form);
    built.sort();
    const QStringList expected = TypedRows(
        w.form, "SELECT LastName FROM Employees WHERE [Report-To] = 2 AND "
                "Left(LastName, 1) IN ('B', 'C', 'D') ORDER BY LastName");
    EXPECT_EQ(expected, (QStringList{"Buchanan", "Callahan", "Davolio"}));
    EXPECT_EQ(built, expected) << w.form.atmtsql1()->SQL().toStdString();
}

// A query built by clicks is undone step by step, by the keys, to an empty one, and redone by
// the Edit menu and the keys to the same SQL and rows.
TEST(BuilderSession, UndoTakesTheBuiltQueryBackToEmptyAndRedoGivesItsRowsAgain) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatVisualQuery& vq = *w.form.atvslqry1();
    TatMetaSQL& model = user.Model();
    PickCustomersAndTheirOrders(user);
    if (testing::Test::HasFatalFailure())
        return;
    user.TickFields({"Companyname", "Orderid"});
    user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
              {"Compare a field to a specific value"});
    ASSERT_EQ(model.Conditions().Count(), 1);
    user.Pick(user.RowOf(model.Conditions().Items(0)), "CFLD",
              {"Customers (Customers)", "Country"});
    user.Type(user.RowOf(model.Conditions().Items(0)), "CVAL", "Spain");
    vq.ApplyTimerElapsed();
    const QString sql = w.form.atmtsql1()->SQL();
    const QStringList rows = gridTexts(w.form);
    ASSERT_EQ(rows.size(), 24) << sql.toStdString();

    auto* edit = part<QMenu>(w.form, "Edit1");
    ASSERT_EQ(edit->actions().size(), 2);
    QAction* undo = edit->actions()[0];
    QAction* redo = edit->actions()[1];
    EXPECT_EQ(undo->text(), "&Undo Value Spain");
    EXPECT_FALSE(redo->isEnabled());

    user.tree.setFocus();
    int undone = 0;
    for (; undo->isEnabled() && undone < 50; ++undone)
        QTest::keyClick(&user.tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_EQ(model.SQLTables().Count(), 0);
    EXPECT_EQ(model.SQLFields().Count(), 0);
    EXPECT_EQ(model.Conditions().Count(), 0);
    ASSERT_TRUE(vq.ApplyTimer()->isActive()) << "an undo applies as any change does";
    vq.ApplyTimerElapsed();
    EXPECT_EQ(w.form.atmtsql1()->SQL(), "");
    EXPECT_FALSE(w.form.qryWorking()->Active());

    EXPECT_EQ(redo->text(), "&Redo Add single table");
    redo->trigger();
    int redone = 1;
    for (; redo->isEnabled() && redone < 50; ++redone) {
        if (redone % 2)
            QTest::keyClick(&user.tree, Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::keyClick(&user.tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(undo->text(), "&Undo Value Spain");
    vq.ApplyTimerElapsed();
    EXPECT_EQ(w.form.atmtsql1()->SQL(), sql);
    EXPECT_EQ(gridTexts(w.form), rows);
}

// Undo and Redo apply the state they reach by the rule of a change by hand: a query with an
// incomplete item (a table without its name, a join without its second field) is not run, and
// the grid keeps the rows of the last complete one.
TEST(BuilderSession, UndoAndRedoRunOnlyCompleteQueries) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatVisualQuery& vq = *w.form.atvslqry1();
    PickCustomersAndTheirOrders(user);
    if (testing::Test::HasFatalFailure())
        return;
    user.TickFields({"Companyname"});
    vq.ApplyTimerElapsed();
    const QStringList built = gridTexts(w.form);
    ASSERT_EQ(built.size(), 832);

    QAction* undo = vq.UndoAction();
    QAction* redo = vq.RedoAction();
    const struct {
        QAction* action;
        const char* name; // of the action taken back or done again
        bool runs;
        int rows; // in the grid afterwards
    } steps[] = {
        {undo, "&Undo Include field Companyname", true, 832},
        {undo, "&Undo Compared field Customerid", false, 832},
        {undo, "&Undo Condition field Customerid1", false, 832},
        {undo, "&Undo Table Orders", false, 832},
        {undo, "&Undo Add table linked to another", true, 91},
        {undo, "&Undo Table Customers", false, 91},
        {undo, "&Undo Add single table", true, 0},
        {redo, "&Redo Add single table", false, 0},
        {redo, "&Redo Table Customers", true, 91},
        {redo, "&Redo Add table linked to another", false, 91},
        {redo, "&Redo Table Orders", false, 91},
        {redo, "&Redo Condition field Customerid1", false, 91},
        {redo, "&Redo Compared field Customerid", true, 832},
        {redo, "&Redo Include field Companyname", true, 832},
    };
    user.tree.setFocus();
    QStringList shown = gridTexts(w.form);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.action->text(), step.name);
        QTest::keyClick(&user.tree, Qt::Key_Z,
                        step.action == undo ? Qt::ControlModifier
                                            : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(vq.ApplyTimer()->isActive(), step.runs);
        if (vq.ApplyTimer()->isActive())
            vq.ApplyTimerElapsed();
        const QStringList rows = gridTexts(w.form);
        EXPECT_EQ(rows.size(), step.rows);
        if (!step.runs)
            EXPECT_TRUE(rows == shown) << "the grid keeps its rows";
        shown = rows;
    }
    EXPECT_TRUE(shown == built) << "the query built by hand is back";
    EXPECT_TRUE(w.script.Texts(ts::ScriptedInteraction::Shown::Error).isEmpty())
        << w.script.Texts(ts::ScriptedInteraction::Shown::Error).join(", ").toStdString();
}

// The same table picked twice gets an alias of its own: a self-join runs.
TEST(BuilderSession, ATablePickedTwiceGetsAUniqueAliasAndTheSelfJoinRuns) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatVisualQuery& vq = *w.form.atvslqry1();
    TatMetaSQL& model = user.Model();
    user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW", {"Single table"});
    user.Pick(user.RowOf(model.SQLTables().Items(0)), "TNAM", {"Customers"});
    user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW",
              {"Table linked to another"});
    ASSERT_EQ(model.SQLTables().Count(), 2);
    TatSqlTable& again = model.SQLTables()[1];
    user.Pick(user.RowOf(&again), "TNAM", {"Customers"});
    EXPECT_EQ(model.SQLTables()[0].TableAlias(), "Customers");
    EXPECT_EQ(again.TableAlias(), "Customers1");
    QTest::mouseClick(user.tree.viewport(), Qt::LeftButton, {}, user.RowPoint(user.RowOf(&again)));
    TatSQLCondition& on = model.TableJoins()[0].JoinConditions()[0];
    user.Pick(user.RowOf(&on), "CFLD", {"Customerid1"});
    user.Pick(user.RowOf(&on), "CFL2", {"Customerid"});
    user.TickFields({"Companyname", "Companyname1"});
    vq.ApplyTimerElapsed();
    EXPECT_TRUE(w.script.Texts(ts::ScriptedInteraction::Shown::Error).isEmpty())
        << w.script.Texts(ts::ScriptedInteraction::Shown::Error).join(", ").toStdString();
    ASSERT_TRUE(w.form.qryWorking()->Active()) << w.form.atmtsql1()->SQL().toStdString();
    const QStringList rows = gridTexts(w.form);
    EXPECT_EQ(rows.size(), 91);
    EXPECT_EQ(rows.value(0).section(u'|', 0, 0), rows.value(0).section(u'|', 1, 1));
}

// The memo beside the builder shows the SQL of each apply, read-only; "Edit as SQL" in its
// context menu puts that SQL on the "Text Based Query" page, where it runs to the same rows.
TEST(BuilderSession, TheMemoShowsEachAppliedSqlAndEditAsSqlTakesItToTheTextPage) {
    BuilderWindow w;
    BuilderUser& user = w.user;
    TatMetaSQL& model = user.Model();
    user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW", {"Single table"});
    user.Pick(user.RowOf(model.SQLTables().Items(0)), "TNAM", {"Shippers"});
    user.TickFields({"Companyname"});
    w.form.atvslqry1()->ApplyTimerElapsed();
    const QStringList built = gridTexts(w.form);
    ASSERT_EQ(built.size(), 3);

    auto* memo = part<SqlMemo>(w.form, "mmo2");
    EXPECT_EQ(memo->text(), w.form.atmtsql1()->SQL());
    EXPECT_TRUE(memo->text().contains("Shippers"));
    EXPECT_TRUE(memo->isReadOnly());

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            memo->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(memo->viewport(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Edit as SQL");
    menu->close();
    menu->actions()[0]->trigger();
    EXPECT_EQ(part<QTabWidget>(w.form, "pgs1")->currentIndex(), 0);
    EXPECT_EQ(part<SqlMemo>(w.form, "mmo1")->text(), memo->text());
    QTest::mouseClick(part<QPushButton>(w.form, "btnProcessQuery"), Qt::LeftButton);
    EXPECT_EQ(gridTexts(w.form), built);
}
