#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "WindowParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

using Shown = ts::ScriptedInteraction::Shown;

void exportTo(Window& w, const char* action, const QString& path) {
    w.script.fileAnswers.push_back(path);
    part<QAction>(w.form, action)->trigger();
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(ExportMenu, ComesAfterOpenDatabaseAndQueries) {
    Window w;
    const QList<QAction*> bar = w.form.menuBar()->actions();
    ASSERT_GE(bar.size(), 4);
    EXPECT_EQ(bar[0]->text(), "Open Database");
    EXPECT_EQ(bar[1]->text(), "Queries");
    EXPECT_EQ(bar[2]->text(), "Edit");
    EXPECT_EQ(bar[3]->text(), "Export");
    QStringList entries;
    for (const QAction* a : bar[3]->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Results as CSV...", "Database as SQLite...", "Database to Server..."}));
}

TEST(ExportMenu, ResultsAsCsvWriteEveryRowNotOnlyTheFetchedOnes) {
    QTemporaryDir dir;
    Window w;
    part<QAction>(w.form, "ExportResults1")->trigger();
    EXPECT_EQ(w.script.Texts(Shown::Error).size(), 1) << "no result yet, no dialog";
    EXPECT_TRUE(w.script.Texts(Shown::SaveFile).isEmpty());

    w.form.OpenDatabaseFile(kNorthwind);
    processQuery(w.form, "SELECT OrderID, ProductID, UnitPrice FROM [Order Details] ORDER BY OrderID, ProductID");
    ASSERT_LT(gridRows(w.form), 2155) << "the grid holds one chunk";

    exportTo(w, "ExportResults1", dir.filePath("details"));
    const QStringList lines = fileLines(dir.filePath("details.csv"));
    ASSERT_EQ(lines.size(), 2156);
    EXPECT_EQ(lines.first(), "OrderID,ProductID,UnitPrice");
    EXPECT_EQ(lines[1], "10248,11,14.0000");
    EXPECT_EQ(lines.last(), "11077,77,13.0000");
    EXPECT_EQ(w.script.Texts(Shown::Error).size(), 1);
}

TEST(ExportMenu, DatabaseAsSqliteReplacesAnExistingFileOnlyAfterConfirmation) {
    QTemporaryDir dir;
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    const QString target = dir.filePath("nw.sqlite");
    exportTo(w, "ExportDatabase1", dir.filePath("nw"));
    ASSERT_TRUE(QFile::exists(target)) << w.script.Texts(Shown::Error).join('\n').toStdString();
    EXPECT_TRUE(w.script.Texts(Shown::Confirmation).isEmpty());

    // The export opens as a SQLite database, with every table.
    {
        ts::Connection copy;
        copy.SetConnectionString(ts::AccessConnectionString(target));
        EXPECT_EQ(copy.GetTableNames(), w.form.con1()->GetTableNames());
    }

    // The name without its suffix names the file again: No keeps it, Yes replaces it.
    for (const bool replace : {false, true}) {
        QFile::remove(target);
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        w.script.confirmAnswers.push_back(replace);
        exportTo(w, "ExportDatabase1", dir.filePath("nw"));
        EXPECT_EQ(QFileInfo(target).size() > 5, replace);
    }
    EXPECT_EQ(w.script.Texts(Shown::Confirmation).size(), 2);
    EXPECT_TRUE(w.script.Texts(Shown::Error).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nw.sqlite"});
}
