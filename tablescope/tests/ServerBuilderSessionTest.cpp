// The window's query builder on the private test servers, used by clicks, picks and keys: tables
// whose names a server reads only delimited (outside the search path, with capitals, a reserved
// word for a column) joined, one condition on a value picked from the list of an automatic-list
// editor and one on a typed value; the grid's rows are those of the same query typed.
#include "BuilderWindow.h"
#include "ServerDialog.h"

#include <QAbstractItemView>

namespace {

using namespace ts::test;

struct ServerCase {
    ts::ServerKind kind;
    QStringList schema;   // statements that make the invoices' schema
    QString invoices;     // the invoices table as the tables panel and the builder list it
    QString invoicesSql;  // and as typed
};

void CreateClientsAndInvoices(ts::Connection& c, const ServerCase& server) {
    for (const QString& sql : server.schema)
        c.Execute(sql);
    for (const QString& sql :
         {QStringLiteral("DROP TABLE IF EXISTS %1"), QStringLiteral("DROP TABLE IF EXISTS \"Clients\""),
          QStringLiteral("CREATE TABLE \"Clients\" (\"ClientId\" integer PRIMARY KEY, \"Name\" varchar(20))"),
          QStringLiteral("CREATE TABLE %1 (\"InvoiceId\" integer PRIMARY KEY, \"ClientId\" integer, "
                         "\"order\" integer, \"Status\" varchar(10))"),
          QStringLiteral("INSERT INTO \"Clients\" VALUES (1, 'Ana'), (2, 'Bo'), (3, 'Cy'), (4, 'Di')"),
          QStringLiteral("INSERT INTO %1 VALUES (10, 1, 1, 'paid'), (11, 2, 2, 'paid'), (12, 2, 3, 'open'), "
                         "(13, 3, 1, 'paid'), (14, 4, 5, 'paid')")})
        c.Execute(sql.contains(u"%1") ? sql.arg(server.invoicesSql) : sql);
}

TEST(ServerBuilderSession, QueryBuiltByHandOnAServerGivesTheRowsOfTheTypedSql) {
    const ServerCase cases[] = {
        {ts::ServerKind::PostgreSql,
         {"DROP SCHEMA IF EXISTS sales CASCADE", "CREATE SCHEMA sales"},
         "sales.Invoices", "sales.\"Invoices\""},
        {ts::ServerKind::MariaDb, {}, "Invoices", "\"Invoices\""},
    };
    for (const ServerCase& server : cases) {
        const TestServer& address = ServerOf(server.kind);
        SCOPED_TRACE(address.url.toStdString());
        CreateClientsAndInvoices(*ConnectAsUser(address), server);

        BuilderWindow w([&](Window& window) { ConnectThroughTheDialog(window, address); });
        BuilderUser& user = w.user;
        TatVisualQuery& vq = *w.form.atvslqry1();
        TatMetaSQL& model = user.Model();
        ASSERT_TRUE(items(part<QListWidget>(w.form, "lstTables")).contains(server.invoices));

        user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW", {"Single table"});
        ASSERT_EQ(model.SQLTables().Count(), 1);
        user.Pick(user.RowOf(model.SQLTables().Items(0)), "TNAM", {"Clients"});
        user.Pick(user.NewEntryUnder(user.RowOf(&model.SQLTables())), "NEW",
                  {"Table linked to another"});
        ASSERT_EQ(model.SQLTables().Count(), 2);
        TatSqlTable& invoices = model.SQLTables()[1];
        user.Pick(user.RowOf(&invoices), "TNAM", {server.invoices});
        EXPECT_EQ(invoices.TableName(), server.invoices);
        EXPECT_EQ(invoices.TableAlias(), "Invoices");
        QTest::mouseClick(user.tree.viewport(), Qt::LeftButton, {}, user.RowPoint(user.RowOf(&invoices)));
        ASSERT_EQ(model.TableJoins().Count(), 1);
        TatSQLCondition& on = model.TableJoins()[0].JoinConditions()[0];
        user.Pick(user.RowOf(&on), "CFLD", {"ClientId1"});
        user.Pick(user.RowOf(&on), "CFL2", {"ClientId"});

        user.TickFields({"Name", "InvoiceId", "order"});

        // The status compared to a parameter, its value picked from the list of the statuses
        // that the automatic-list editor reads from the table.
        user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
                  {"Compare a field to a parametric value"});
        ASSERT_EQ(model.Conditions().Count(), 1);
        const QString invoicesMenu = "Invoices (" + server.invoices + ")";
        user.Pick(user.RowOf(model.Conditions().Items(0)), "CFLD", {invoicesMenu, "Status"});
        w.script.dialogHandler = [](QDialog& dialog) {
            dialog.show();
            QTest::keyClicks(dialog.findChild<QComboBox*>("edParamName")->lineEdit(), "Status");
            QTest::keyClicks(dialog.findChild<QLineEdit*>("edCaption"), "Pick a status");
            QTest::mouseClick(dialog.findChild<QPushButton*>("btOk"), Qt::LeftButton);
            return dialog.result();
        };
        user.Include(user.RowOf(&vq.CurrentMetaSqlDef()->ParamDefs()),
                     {"Include ...", "Automatic-list editor"});
        ASSERT_EQ(vq.CurrentMetaSqlDef()->ParamDefs().Count(), 1);
        auto* statuses = qobject_cast<QComboBox*>(vq.CurrentMetaSqlDef()->ParamDefs()[0].Control());
        ASSERT_TRUE(statuses && statuses->isVisible());
        QTest::mouseClick(statuses->lineEdit(), Qt::LeftButton);
        QTest::keyClick(statuses, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = statuses->view();
        ASSERT_TRUE(list->isVisible());
        QStringList listed;
        for (int i = 0; i < statuses->count(); ++i)
            listed << statuses->itemText(i);
        ASSERT_EQ(listed, (QStringList{"open", "paid"}));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(statuses->currentText(), "paid");

        // The reserved word's column compared to a typed value.
        user.Pick(user.NewEntryUnder(user.RowOf(&model.Conditions())), "NEW",
                  {"Compare a field to a specific value"});
        ASSERT_EQ(model.Conditions().Count(), 2);
        TatSQLCondition& order = model.Conditions()[1];
        user.Pick(user.RowOf(&order), "CFLD", {invoicesMenu, "order"});
        user.Pick(user.RowOf(&order), "COPR", {"greater or equal"});
        user.Type(user.RowOf(&order), "CVAL", "2");

        vq.ApplyTimerElapsed();
        ASSERT_TRUE(w.form.qryWorking()->Active()) << w.form.atmtsql1()->SQL().toStdString();
        QStringList built = gridTexts(w.form);
        built.sort();
        QStringList expected = TypedRows(
            w.form, QStringLiteral("SELECT c.\"Name\", i.\"InvoiceId\", i.\"order\" FROM \"Clients\" c "
                                   "LEFT JOIN %1 i ON i.\"ClientId\" = c.\"ClientId\" "
                                   "WHERE i.\"Status\" = 'paid' AND i.\"order\" >= 2")
                        .arg(server.invoicesSql));
        expected.sort();
        EXPECT_EQ(expected, (QStringList{"Bo|11|2", "Di|14|5"}));
        EXPECT_EQ(built, expected) << w.form.atmtsql1()->SQL().toStdString();
    }
}

} // namespace
