// The window on the private test servers: "Connect to Server..." through its dialog, the tables
// and fields listed, typed SQL in the grid, no password in anything the window writes, and the
// open file copied to a server.
#include "LongWorkParts.h"
#include "LongWorkRunner.h"
#include "PopupEditors.h"
#include "QtPrinters.h"
#include "ServerConnectDialog.h"
#include "ServerDialog.h"
#include "TestDatabases.h"

#include <QDirIterator>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using namespace ts::test;

TEST(ServerWindow, ConnectsThroughTheDialogAndWritesThePasswordNowhere) {
    for (const TestServer* server : {&PostgresServer(), &MariaDbServer()}) {
        SCOPED_TRACE(server->url.toStdString());
        const auto setup = ConnectAsUser(*server);
        setup->Execute("DROP TABLE IF EXISTS window_items");
        setup->Execute("CREATE TABLE window_items (id integer PRIMARY KEY, label varchar(20))");
        setup->Execute("INSERT INTO window_items VALUES (1, 'first'), (2, 'second')");

        QTemporaryDir dir;
        QSettings settings(dir.filePath("tablescope.conf"), QSettings::IniFormat);
        QStringList offered;
        {
            Window w;
            const ServerEntry entry = EntryFor(*server, TestPassword());
            w.script.dialogHandler = [&](QDialog& dialog) { return FillIn(dialog, entry, offered); };
            part<QAction>(w.form, "ConnectToServer1")->trigger();
            EXPECT_EQ(w.script.shown.at(0).text, "Connect to Server");
            // A socket is named by its folder, never taken for localhost.
            const QString expectedLabel =
                server->kind == ts::ServerKind::PostgreSql
                    ? "tsdb on the socket in " + entry.socket + ", port 55432 (PostgreSQL)"
                    : "tsdb on the socket " + entry.socket + " (MariaDB)";
            EXPECT_EQ(part<QLabel>(w.form, "lblDatabaseName")->text(), expectedLabel);
            EXPECT_TRUE(items(part<QListWidget>(w.form, "lstTables")).contains("window_items"));
            clickRow(part<QListWidget>(w.form, "lstTables"), "window_items");
            EXPECT_EQ(items(part<QListWidget>(w.form, "lstFields")), (QStringList{"id", "label"}));
            processQuery(w.form, "SELECT id, label FROM window_items ORDER BY id DESC");
            EXPECT_EQ(gridTexts(w.form), (QStringList{"2|second", "1|first"}));
            w.form.SaveState(settings);
        }
        {
            // The next start offers the same server, and asks for the password again.
            Window w;
            w.form.RestoreState(settings);
            const ServerEntry wrong = EntryFor(*server, TestPassword() + "x");
            w.script.dialogHandler = [&](QDialog& dialog) { return FillIn(dialog, wrong, offered); };
            part<QAction>(w.form, "ConnectToServer1")->trigger();
            EXPECT_EQ(offered, (QStringList{wrong.socket, "tsdb", "tsuser", ""}));
            EXPECT_TRUE(w.script.shown.back().text.startsWith(
                "Cannot connect to tsdb on the socket " +
                QString(server->kind == ts::ServerKind::PostgreSql ? "in " : "") + wrong.socket));
            EXPECT_TRUE(items(part<QListWidget>(w.form, "lstTables")).isEmpty());
            w.form.SaveState(settings);
        }
        QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(TestPassword().toUtf8())) << file.fileName().toStdString();
        }
    }
}

TEST(ServerWindow, TheDialogShowsItsHintWhole) {
    ServerConnectDialog dialog;
    dialog.show();
    auto* password = dialog.findChild<QLineEdit*>("edtPassword");
    EXPECT_GE(password->width(), LineEditWidthFor(*password, password->placeholderText()));
}

TEST(ServerWindow, OpenDatabaseOffersAFileOrAServer) {
    Window w;
    QStringList entries;
    for (const QAction* a : w.form.menuBar()->actions().value(0)->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Open File...", "Connect to Server..."}));
}

using Kind = ts::ScriptedInteraction::Shown::Kind;

// The server database as the window names it, the port as typed into the dialog.
QString ShownName(const ScratchDatabase& database) {
    const QString socket = EntryFor(database.Server(), {}).socket;
    return database.Name() + (database.Server().kind == ts::ServerKind::PostgreSql
                                  ? " on the socket in " + socket + ", port 55432 (PostgreSQL)"
                                  : " on the socket " + socket + " (MariaDB)");
}

QStringList SortedTables(ts::Connection& connection) {
    QStringList tables = connection.GetTableNames();
    tables.sort();
    return tables;
}

// "Export" > "Database to Server...": the server asked in the dialog, the file's tables copied,
// and tables already there replaced only after the user said so.
TEST(ServerWindow, ExportsTheOpenFileToAServerAndAsksBeforeReplacing) {
    for (const TestServer* server : {&PostgresServer(), &MariaDbServer()}) {
        SCOPED_TRACE(server->url.toStdString());
        const ScratchDatabase database(*server);
        const QString name = ShownName(database);
        Window w;
        w.form.OpenDatabaseFile(kNorthwind);
        const ServerEntry entry = EntryFor(database.Server(), TestPassword());
        QStringList offered;
        w.script.dialogHandler = [&](QDialog& dialog) { return FillIn(dialog, entry, offered); };
        part<QAction>(w.form, "ExportServer1")->trigger();
        EXPECT_EQ(w.script.shown.at(0).text, "Export Database to Server");
        EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{"The database was copied to " + name + ": 9 tables."});
        const auto copy = ConnectAsUser(database.Server());
        EXPECT_EQ(SortedTables(*copy), SortedTables(*w.form.con1()));
        EXPECT_EQ(RowTexts(*copy, "SELECT count(*) FROM \"Order Details\""), QStringList{"2155"});

        // Again: No leaves the server database as it is, Yes replaces the tables.
        copy->Execute("DELETE FROM \"Shippers\"");
        for (const bool replace : {false, true}) {
            w.script.confirmAnswers.push_back(replace);
            part<QAction>(w.form, "ExportServer1")->trigger();
            const QString asked = w.script.Texts(Kind::Confirmation).value(replace ? 1 : 0);
            EXPECT_TRUE(asked.startsWith("The database " + name + " already has the tables Categories, Customers, Employees"))
                << asked.toStdString();
            EXPECT_EQ(RowTexts(*copy, "SELECT count(*) FROM \"Shippers\""), QStringList{replace ? "3" : "0"});
        }
        EXPECT_EQ(offered.value(1), database.Name()) << "the dialog offers the server used before";
        EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty()) << w.script.Texts(Kind::Error).join('\n').toStdString();
    }
}

// A Cancel while a table's rows are read leaves the server database without that table and says
// how far the copy got.
TEST(ServerWindow, ACancelledExportSaysHowFarItGotAndLeavesNothingOfTheTableUnderWay) {
    for (const TestServer* server : {&PostgresServer(), &MariaDbServer()}) {
        SCOPED_TRACE(server->url.toStdString());
        const ScratchDatabase database(*server);
        QTemporaryDir dir;
        Window w;
        w.form.con1()->SetLoaderProgram(FakeLoader(dir, dir.filePath("loader.pid"), kSlowOrders));
        w.form.OpenDatabaseFile(kNorthwind);
        w.form.workRunner()->SetDialogDelay(std::chrono::milliseconds(0));
        CancelWhenShown cancel(w.form, [](QProgressDialog& d) { return d.labelText().contains("12,000"); });
        const ServerEntry entry = EntryFor(database.Server(), TestPassword());
        QStringList offered;
        w.script.dialogHandler = [&](QDialog& dialog) { return FillIn(dialog, entry, offered); };
        part<QAction>(w.form, "ExportServer1")->trigger();
        EXPECT_EQ(w.script.Texts(Kind::Error),
                  QStringList{"The export to " + ShownName(database) +
                              " was cancelled: 0 of 1 tables were copied, the table under way was left out."});
        EXPECT_EQ(ConnectAsUser(database.Server())->GetTableNames(), QStringList{});
    }
}

} // namespace
