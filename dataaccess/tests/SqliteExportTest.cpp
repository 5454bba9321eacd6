// Whole databases copied into new SQLite files: every table, type, key and value, and nothing left
// behind when the export fails or is cancelled.
#include "Exception.h"
#include "core/RowCursor.h"
#include "copy/SqliteExport.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace ts;
using namespace ts::test;

namespace {

QVector<Row> AllRows(Connection& c, const QString& sql) {
    auto cursor = c.Prepare(sql);
    QVector<Row> rows;
    while (cursor->Fetch(1000, rows) > 0) {
    }
    return rows;
}

QString TableQuery(const QString& table) {
    return QStringLiteral("SELECT * FROM [%1]").arg(table);
}

QStringList FilesIn(const TempDir& dir) {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

QString PathIn(const TempDir& dir, const std::string& name) {
    return QString::fromStdString((dir / name).string());
}

} // namespace

TEST(SqliteExport, EveryTableTypeAndValueOfEachFixture) {
    for (const QString fixture : {"Northwind.mdb", "Northwind.accdb", "biblio.mdb"}) {
        SCOPED_TRACE(fixture.toStdString());
        TempDir dir;
        const QString target = PathIn(dir, "copy.sqlite");
        auto source = OpenConnection(FixturePath(fixture));
        ASSERT_TRUE(ExportToSqlite(*source, target));
        EXPECT_EQ(FilesIn(dir), QStringList{"copy.sqlite"});

        auto copy = OpenConnection(target); // opened as a SQLite file
        EXPECT_EQ(copy->GetTableNames(), source->GetTableNames());
        for (const QString& table : source->GetTableNames()) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_EQ(copy->GetFieldDefs(table), source->GetFieldDefs(table));
            const QVector<Row> expected = AllRows(*source, TableQuery(table));
            const QVector<Row> actual = AllRows(*copy, TableQuery(table));
            ASSERT_EQ(actual.size(), expected.size());
            for (qsizetype r = 0; r < expected.size(); ++r)
                ASSERT_EQ(actual[r], expected[r]) << "row " << r;
        }
    }
}

TEST(SqliteExport, KeepsTheKindsOfValuesAndTheirExactContent) {
    TempDir dir;
    const QString target = PathIn(dir, "nw.sqlite");
    auto source = OpenConnection(FixturePath("Northwind.mdb"));
    ASSERT_TRUE(ExportToSqlite(*source, target));
    auto copy = OpenConnection(target);
    // Accents, dates, currency, memos and pictures, read back through plain SQLite functions.
    const std::pair<QString, QString> cases[] = {
        {"SELECT CompanyName FROM Customers WHERE CustomerID = 'FRANS'", "Franchi S.p.A."},
        {"SELECT CompanyName || ', ' || City FROM Customers WHERE CustomerID = 'BERGS'",
         "Berglunds snabbköp, Luleå"},
        {"SELECT City FROM Customers WHERE CompanyName = 'Bólido Comidas preparadas'", "Madrid"},
        {"SELECT OrderDate FROM Orders WHERE OrderID = 10248", "1996-07-04 00:00:00"},
        {"SELECT typeof(Freight) || ' ' || Freight FROM Orders WHERE OrderID = 10248", "real 32.38"},
        {"SELECT typeof(Notes) || ' ' || length(Notes) FROM Employees WHERE EmployeeID = 1", "text 167"},
        {"SELECT typeof(Picture) || ' ' || length(Picture) FROM Categories WHERE CategoryID = 1",
         "blob 10746"},
    };
    for (const auto& [sql, value] : cases)
        EXPECT_EQ(RowTexts(*copy, sql), QStringList{value}) << sql.toStdString();
}

TEST(SqliteExport, PrimaryKeysAndIndexesWhereTheFileRecordsThem) {
    TempDir dir;
    const QString target = PathIn(dir, "nw.sqlite");
    ASSERT_TRUE(ExportToSqlite(*OpenConnection(FixturePath("Northwind.mdb")), target));
    auto copy = OpenConnection(target);
    EXPECT_EQ(RowTexts(*copy, "SELECT name FROM pragma_table_info('Order Details') WHERE pk > 0 ORDER BY pk"),
              (QStringList{"OrderID", "ProductID"}));
    EXPECT_EQ(RowTexts(*copy, "SELECT name || ' ' || [unique] FROM pragma_index_list('Categories') "
                              "WHERE origin = 'c'"),
              QStringList{"Categories_CategoryName 1"});
    EXPECT_EQ(RowTexts(*copy, "SELECT name FROM pragma_index_info('Orders_OrderDate')"),
              QStringList{"OrderDate"});
    // The key holds: a second row with the same key is refused.
    EXPECT_THROW(copy->Execute("INSERT INTO Shippers (ShipperID, CompanyName) VALUES (1, 'x')"),
                 EDatabaseError);
}

// A kill leaves the file under way behind. Its name carries the process's id, and the next
// export into that folder removes those of processes that are gone.
TEST(SqliteExport, WhatAKilledExportLeftIsRemovedByTheNext) {
    TempDir dir;
    const QString target = PathIn(dir, "out.sqlite");
    QProcess ended;
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    const QString gone = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const std::string left = ".out.sqlite." + gone.toStdString() + "-aBc123.partial";
    const std::string live =
        ".out.sqlite." + std::to_string(::getpid()) + "-xYz789.partial"; // under way here
    const std::string other =
        ".other.sqlite." + gone.toStdString() + "-aBc123.partial"; // another target's
    for (const std::string& name : {left, live, other})
        dir.WriteFile(name, "");
    auto source = OpenConnection(FixturePath("biblio.mdb"));
    QStringList during;
    ASSERT_TRUE(
        ExportToSqlite(*source, target, [&](int, int, const QString&) { during = FilesIn(dir); }));
    const QRegularExpression partial("^\\.out\\.sqlite\\." + QString::number(::getpid()) +
                                     "-\\w{6}\\.partial$");
    EXPECT_EQ(during.filter(partial).size(), 2)
        << during.join(' ').toStdString(); // the live one and this export's
    EXPECT_EQ(FilesIn(dir), (QStringList{QString::fromStdString(other),
                                         QString::fromStdString(live), "out.sqlite"}));
}

TEST(SqliteExport, CancelledOrFailedLeavesNothingBehind) {
    TempDir dir;
    const QString target = PathIn(dir, "out.sqlite");
    auto source = OpenConnection(FixturePath("Northwind.mdb"));

    // Cancelled during the third table, then with an older file of that name in place.
    for (const bool existing : {false, true}) {
        if (existing)
            dir.WriteFile("out.sqlite", "older");
        CancelToken cancel;
        QStringList seen;
        const bool done = ExportToSqlite(
            *source, target,
            [&](int finished, int total, const QString& table) {
                EXPECT_EQ(total, 9);
                if (seen.isEmpty() || seen.last() != table)
                    seen << table;
                if (finished == 2)
                    cancel.Cancel();
            },
            &cancel);
        EXPECT_FALSE(done);
        EXPECT_EQ(seen, (QStringList{"Categories", "Customers", "Employees"}));
        EXPECT_EQ(FilesIn(dir), existing ? QStringList{"out.sqlite"} : QStringList{});
        if (existing) {
            EXPECT_EQ(dir.ReadFile("out.sqlite"), "older");
        }
    }

    // A table that does not read ends the export with its message.
    TempDir damagedDir;
    auto damaged = OpenWithStandInReader(damagedDir, "printf 'ERROR\\tthe rows could not be read\\n'\n");
    try {
        ExportToSqlite(*damaged, PathIn(damagedDir, "out.sqlite"));
        ADD_FAILURE() << "a damaged file exported without error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("the rows could not be read")) << e.Message().toStdString();
    }
    EXPECT_EQ(FilesIn(damagedDir), QStringList{"loader.sh"});

    // A folder that does not exist.
    EXPECT_THROW(ExportToSqlite(*source, PathIn(dir, "no/such/folder/out.sqlite")), EDatabaseError);
}
