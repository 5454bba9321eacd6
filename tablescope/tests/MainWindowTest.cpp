#include "connection/ConnectionString.h"
#include "DamagedCopies.h"
#include "Exception.h"
#include "QtPrinters.h"
#include "connection/Query.h"
#include "ScriptedInteraction.h"
#include "SqlMemo.h"
#include "TempDir.h"
#include "ufrmMain.h"
#include "WindowParts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include "SqliteFile.h"

using ts::ScriptedInteraction;
using Kind = ts::ScriptedInteraction::Shown::Kind;


TEST(MainWindow, StartsEmptyWithTheBuilderPageInFront) {
    Window w;
    EXPECT_EQ(w.form.windowTitle(), "Quillmoor Tablescope for Access Databases");
    EXPECT_EQ(w.form.centralWidget()->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    auto* pages = part<QTabWidget>(w.form, "pgs1");
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Query Builder");
    EXPECT_EQ(pages->tabText(0), "Text Based Query");
    EXPECT_EQ(part<QLabel>(w.form, "lblDatabaseName")->text(), "(none)");
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 0);
    EXPECT_FALSE(w.form.qryWorking()->Active());
}

TEST(MainWindow, OpenAnnouncesThenListsTablesAndClickListsFields) {
    Window w;
    auto* tables = part<QListWidget>(w.form, "lstTables");
    auto* fields = part<QListWidget>(w.form, "lstFields");
    w.script.fileAnswers = {kNorthwind};
    int tablesWhenAnnounced = -1;
    w.script.onShown = [&](const ScriptedInteraction::Shown& s) {
        if (s.kind == Kind::Information)
            tablesWhenAnnounced = tables->count();
    };
    openDatabase(w.form);

    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_EQ(tablesWhenAnnounced, 0);
    EXPECT_EQ(items(tables),
              (QStringList{"Categories", "Customers", "Employees", "Order Details", "Orders",
                           "Products", "Shippers", "Suppliers", "Paste Errors"}));
    EXPECT_EQ(part<QLabel>(w.form, "lblDatabaseName")->text(), kNorthwind);

    clickRow(tables, "Shippers");
    EXPECT_EQ(items(fields), (QStringList{"ShipperID", "CompanyName", "Phone"}));
    clickRow(tables, "Categories");
    EXPECT_EQ(items(fields), (QStringList{"CategoryID", "CategoryName", "Description", "Picture"}));
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
}

TEST(MainWindow, ProcessQueryShowsRowsAndErrorsLeaveTheGridEmpty) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    processQuery(w.form, "SELECT ShipperID, CompanyName\r\nFROM Shippers\r\nORDER BY ShipperID");
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
    auto* model = part<QTableView>(w.form, "dbgrd1")->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "CompanyName");
    EXPECT_EQ(model->index(0, 1).data().toString(), "Speedy Express");

    processQuery(w.form, "SELECT NoSuchColumn FROM Shippers");
    ASSERT_EQ(w.script.Texts(Kind::Error).size(), 1);
    EXPECT_TRUE(w.script.Texts(Kind::Error)[0].contains("NoSuchColumn"))
        << w.script.Texts(Kind::Error)[0].toStdString();
    EXPECT_EQ(gridRows(w.form), 0);
    EXPECT_FALSE(w.form.qryWorking()->Active());
}

// Attachments by their file names, Date/Time Extended to 100 ns, emoji whole, in the grid.
TEST(MainWindow, TheGridShowsModernColumnsAsAccessDoes) {
    Window w;
    const struct {
        const char* file;
        const char* sql;
        int column;
        QStringList texts;
    } cases[] = {
        {"attachments.accdb", "SELECT ID, Attachments FROM Table1 ORDER BY ID", 1,
         {"", "attachment1.txt", "attachment1.txt; attachment2.txt; attachment3.txt"}},
        {"extDateTestV2019.accdb", "SELECT ID, DateExt FROM Table1 WHERE ID IN (1, 6) ORDER BY ID", 1,
         {"2020-06-17 00:00:00.0000000", "2021-06-14 22:45:12.3456789"}},
        {"testEmoticonsV2010.accdb", "SELECT data FROM data WHERE key = 128512", 0,
         {QStringLiteral("a\U0001F600a")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        w.form.OpenDatabaseFile(QStringLiteral(TS_TEST_DATA_DIR "/") + QString::fromLatin1(c.file));
        processQuery(w.form, c.sql);
        EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
        auto* model = part<QTableView>(w.form, "dbgrd1")->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c.column).data().toString();
        EXPECT_EQ(texts, c.texts);
    }
}

// "Open File..." leaves the window as it is while its dialog is up, and Cancel changes nothing.
TEST(MainWindow, OpenFileChangesNothingUntilAFileIsChosen) {
    Window w;
    auto* openFile = part<QAction>(w.form, "OpenFile1");
    auto* tables = part<QListWidget>(w.form, "lstTables");
    auto* queries = part<QListWidget>(w.form, "lstQueries");
    auto* fields = part<QListWidget>(w.form, "lstFields");
    auto* name = part<QLabel>(w.form, "lblDatabaseName");
    const QString nameBefore = name->text();

    openFile->trigger(); // nothing open yet, and the dialog is cancelled
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
    EXPECT_TRUE(w.script.Texts(Kind::Information).isEmpty());
    EXPECT_EQ(name->text(), nameBefore);
    EXPECT_FALSE(w.form.con1()->Connected());

    w.script.fileAnswers = {kNorthwind};
    openFile->trigger();
    clickRow(tables, "Shippers");
    processQuery(w.form, "SELECT * FROM Shippers");
    const QStringList rows = gridTexts(w.form);
    ASSERT_EQ(rows.size(), 3);

    // What the window shows while the dialog is up, and after it was cancelled.
    const auto shown = [&] {
        return QStringList{QString::number(tables->count()), QString::number(queries->count()),
                           items(fields).join(u','), name->text()} +
               gridTexts(w.form);
    };
    const QStringList before = shown();
    QStringList whileAsked;
    w.script.onShown = [&](const ScriptedInteraction::Shown& s) {
        if (s.kind == Kind::OpenFile)
            whileAsked = shown();
    };
    openFile->trigger();
    EXPECT_EQ(whileAsked, before);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(w.script.Texts(Kind::Information), QStringList{kConnected});
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
    EXPECT_TRUE(w.form.con1()->Connected());
}

TEST(MainWindow, ProcessQueryBeforeAnyDatabaseReportsTheError) {
    Window w;
    processQuery(w.form, "SELECT 1");
    EXPECT_EQ(w.script.Texts(Kind::Error).size(), 1);
    EXPECT_EQ(gridRows(w.form), 0);
}

TEST(MainWindow, StatementWithoutRowsTakesEffectOnceThenReports) {
    ts::test::TempDir dir;
    const std::string file =
        ts::test::WriteSqliteFile(dir / "notes.db", "CREATE TABLE notes(n INTEGER)").string();

    Window w;
    w.form.OpenDatabaseFile(QString::fromStdString(file));
    processQuery(w.form, "INSERT INTO notes VALUES (7)");
    EXPECT_EQ(w.script.Texts(Kind::Error),
              QStringList{"qryWorking: CommandText does not return a result set"});
    EXPECT_EQ(gridRows(w.form), 0);

    processQuery(w.form, "SELECT COUNT(*) AS c FROM notes");
    auto* model = part<QTableView>(w.form, "dbgrd1")->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toInt(), 1);
}

TEST(MainWindow, AnUnreadableFileReportsAndKeepsTheWindowUsable) {
    ts::test::TempDir dir;
    dir.WriteFile("notes.txt", "just text\n");
    Window w;
    w.script.fileAnswers = {QString::fromStdString((dir / "notes.txt").string()), kNorthwind};
    openDatabase(w.form);
    EXPECT_EQ(w.script.Texts(Kind::Error).size(), 1);
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 0);
    openDatabase(w.form);
    EXPECT_EQ(part<QListWidget>(w.form, "lstTables")->count(), 9);
}

// An open that failed still shows what the reader said, within its bound.
TEST(MainWindow, AnOpenThatFailedShowsWhatTheReaderSaid) {
    ts::test::TempDir dir;
    const auto file = ts::test::WriteDamagedCopy(ts::test::DamagedCopyNamed("catalog-warnings.mdb"),
                                                 TS_TEST_DATA_DIR, dir.Path());
    Window w;
    EXPECT_THROW(w.form.OpenDatabaseFile(QString::fromStdString(file.string())), ts::EDatabaseError);
    auto* warnings = part<QLabel>(w.form, "lblWarnings");
    EXPECT_TRUE(warnings->isVisible());
    EXPECT_TRUE(warnings->text().startsWith("… and ")) << warnings->text().toStdString();
    EXPECT_TRUE(warnings->toolTip().startsWith(
        "warning: Invalid data location detected in mdb_crack_row. Table:MSysObjects Column:0\n"))
        << warnings->toolTip().left(200).toStdString();
    EXPECT_EQ(warnings->toolTip().count(u'\n'), 100);
}

TEST(MainWindow, FileNamesThatTheConnectionStringWouldCutStillOpen) {
    EXPECT_EQ(
        ts::AccessConnectionString("/data/nw.mdb"),
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/nw.mdb;Persist Security Info=False");
    ts::test::TempDir dir;
    for (const char* name : {"a;Provider=Other.mdb", " spaced .mdb", "say \"x\";y.mdb"}) {
        const auto path = dir / name;
        std::filesystem::copy_file(TS_TEST_DATA_DIR "/biblio.mdb", path);
        Window w;
        w.form.OpenDatabaseFile(QString::fromStdString(path.string()));
        EXPECT_EQ(items(part<QListWidget>(w.form, "lstTables")),
                  (QStringList{"tblContact", "tblName", "Authors"}))
            << name;
    }
}

TEST(MainWindow, MovingThroughTheTablesWithTheKeyboardListsTheirFields) {
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    auto* tables = part<QListWidget>(w.form, "lstTables");
    auto* fields = part<QListWidget>(w.form, "lstFields");
    clickRow(tables, "Products");
    QTest::keyClick(tables, Qt::Key_Down);
    EXPECT_EQ(items(fields), (QStringList{"ShipperID", "CompanyName", "Phone"}));
    clickRow(tables, "Shippers");
    EXPECT_EQ(items(fields), (QStringList{"ShipperID", "CompanyName", "Phone"}));
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
}

TEST(MainWindow, ARowThatFailsWhileScrollingEndsTheResultWithOneMessage) {
    ts::test::TempDir dir;
    const std::string file =
        ts::test::WriteSqliteFile(dir / "numbers.db",
                                  "CREATE TABLE t(x TEXT);"
                                  "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                                  "WHERE i < 1000) INSERT INTO t SELECT CASE WHEN i = 700 THEN 'abc' "
                                  "ELSE i END FROM c")
            .string();

    Window w;
    w.form.OpenDatabaseFile(QString::fromStdString(file));
    processQuery(w.form, "SELECT CInt(x) AS n FROM t");
    auto* grid = part<QTableView>(w.form, "dbgrd1");
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
    EXPECT_LT(grid->model()->rowCount(), 700);

    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.script.Texts(Kind::Error),
              QStringList{"Data type mismatch in criteria expression."});
    EXPECT_EQ(grid->model()->rowCount(), 699);
    EXPECT_EQ(grid->model()->index(698, 0).data().toInt(), 699);
}

// The label under the grid shows the latest warning, its tool tip all of them, the reader's
// own lines up to their bound.
TEST(MainWindow, RowsADamagedFileLostAreReportedUnderTheGrid) {
    ts::test::TempDir dir;
    for (const char* copy : {"zeroed-data-page.mdb", "warning-per-row.mdb"}) {
        SCOPED_TRACE(copy);
        const auto file = ts::test::WriteDamagedCopy(ts::test::DamagedCopyNamed(copy), TS_TEST_DATA_DIR, dir.Path());
        Window w;
        w.form.OpenDatabaseFile(QString::fromStdString(file.string()));
        auto* warnings = part<QLabel>(w.form, "lblWarnings");
        EXPECT_FALSE(warnings->isVisible());
        processQuery(w.form, "SELECT * FROM [Order Details]");
        EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());
        EXPECT_TRUE(warnings->isVisible());
        EXPECT_TRUE(warnings->text().endsWith("the file seems damaged, and the rows may be incomplete or wrong."))
            << warnings->text().toStdString();
        // The reader's first hundred lines, the count of the rest and the engine's own messages.
        EXPECT_LE(warnings->toolTip().count(u'\n'), 102) << warnings->toolTip().left(2000).toStdString();

        w.form.OpenDatabaseFile(kNorthwind);
        EXPECT_FALSE(warnings->isVisible());
    }
}
