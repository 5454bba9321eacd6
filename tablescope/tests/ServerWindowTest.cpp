// The window on the private test servers: "Connect to Server..." through its dialog, the tables
// and fields listed, typed SQL in the grid, and no password in anything the window writes.
#include "QtPrinters.h"
#include "ServerDialog.h"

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
            const QString expectedLabel = server->kind == ts::ServerKind::PostgreSql
                                              ? "tsdb on localhost:55432 (PostgreSQL)"
                                              : "tsdb on localhost (MariaDB)";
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
            EXPECT_TRUE(w.script.shown.back().text.startsWith("Cannot connect to tsdb on localhost"));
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

TEST(ServerWindow, OpenDatabaseOffersAFileOrAServer) {
    Window w;
    QStringList entries;
    for (const QAction* a : w.form.menuBar()->actions().value(0)->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Open File...", "Connect to Server..."}));
}

} // namespace
