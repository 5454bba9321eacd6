// Long work goes through the connection's runner: it reports what it does, and a Cancel stops the
// loader or the statement; nothing cancelled is kept as done.
#include "Exception.h"
#include "access/LoaderSession.h"
#include "connection/Query.h"
#include "sqlite/SqliteDatabase.h"
#include "TempDir.h"
#include "TestDatabases.h"
#include "core/WorkControl.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

using namespace ts;
using namespace ts::test;

namespace {

// Runs each work on a thread of its own, as the window does; `onProgress` may cancel it.
class ThreadRunner : public WorkRunner {
public:
    void Run(const QString& title, WorkMonitor& monitor, const std::function<void()>& work) override {
        titles << title;
        monitor.Reset();
        monitor.SetListener([&](const Progress& progress) {
            texts << progress.text;
            if (onProgress)
                onProgress(monitor, progress);
        });
        if (cancelAtStart)
            monitor.Cancel();
        std::exception_ptr error;
        std::thread([&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        }).join();
        monitor.Reset();
        if (error)
            std::rethrow_exception(error);
    }

    QStringList titles;
    QStringList texts; // progress reports, oldest first
    std::function<void(WorkMonitor&, const Progress&)> onProgress;
    bool cancelAtStart = false;
};

QString CancelledMessage(Connection& c, const QString& sql) {
    try {
        RowTexts(c, sql);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QStringLiteral("<not cancelled>");
}

} // namespace

// What may take long leaves the calling thread (the window's) too: a saved query's columns (a
// crosstab without a list of its column values reads rows for them) and closing, which writes
// what was read into the cache.
TEST(LongWork, ColumnsOfAQueryAndClosingRunThroughTheRunner) {
    TempDir dir;
    ThreadRunner runner;
    Connection c;
    c.SetRunner(&runner);
    c.SetCache({true, QString::fromStdString((dir / "cache").string()), qint64{300} << 20,
                std::chrono::milliseconds(0)});
    c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    c.Open();
    runner.titles.clear();
    EXPECT_EQ(c.GetFieldNames("Quarterly Orders by Product").size(), 7);
    EXPECT_EQ(runner.titles, QStringList{"Reading the columns of Quarterly Orders by Product"});
    EXPECT_TRUE(QDir(QString::fromStdString((dir / "cache").string())).isEmpty());
    c.Close();
    EXPECT_EQ(runner.titles.last(), "Closing the database");
    EXPECT_EQ(QDir(QString::fromStdString((dir / "cache").string()))
                  .entryList({"*.sqlite"}, QDir::Files)
                  .size(),
              1);
}

TEST(LongWork, ReportsTheLoadersRowsAndACancelledLoadIsReadAgainInFull) {
    ThreadRunner runner;
    Connection c;
    c.SetRunner(&runner);
    c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    c.Open();
    EXPECT_EQ(runner.titles, QStringList{"Opening Northwind.mdb"});
    EXPECT_EQ(runner.texts, QStringList{"Reading the catalog of Northwind.mdb"});

    runner.texts.clear();
    runner.onProgress = [](WorkMonitor& monitor, const Progress& progress) {
        if (progress.done > 0)
            monitor.Cancel();
    };
    EXPECT_EQ(CancelledMessage(c, "SELECT Count(*) FROM [Order Details]"), "Running the query was cancelled.");
    // Reports that came in one read with the first may follow it.
    EXPECT_EQ(runner.texts.mid(0, 2), (QStringList{"Reading table Order Details",
                                                   "Reading table Order Details (1,000 of 2,155 rows)"}));

    runner.onProgress = {};
    EXPECT_EQ(RowTexts(c, "SELECT Count(*) FROM [Order Details]"), QStringList{"2155"});
    EXPECT_TRUE(c.Warnings().isEmpty()) << c.Warnings().join(u'\n').toStdString();
}

TEST(LongWork, ACancelStopsTheStatementEvenBeforeItStartedAndTheNextOneRuns) {
    TempDir dir;
    const QString path = QString::fromStdString((dir / "numbers.sqlite").string());
    CreateSqliteFile(path, "CREATE TABLE n (v INTEGER);"
                           "WITH RECURSIVE c(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM c WHERE v < 2000) "
                           "INSERT INTO n SELECT v FROM c;");
    ThreadRunner runner;
    Connection c;
    c.SetRunner(&runner);
    c.SetConnectionString(AccessConnectionString(path));
    c.Open();
    Query q;
    q.SetConnection(&c);
    q.SetSQL("SELECT Count(*) FROM n a, n b, n c"); // eight billion rows
    runner.cancelAtStart = true;
    try {
        q.Open();
        ADD_FAILURE() << "not cancelled";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Running the query was cancelled.");
    }
    EXPECT_FALSE(q.Active());

    runner.cancelAtStart = false;
    q.SetSQL("SELECT Count(*) FROM n a, n b");
    q.Open();
    EXPECT_EQ(q.Rows(0).value(0).toLongLong(), 4'000'000);
}

// A load given up on (a Cancel just after the loader committed) may be complete all the same;
// asked again, the loader writes the table anew instead of adding its rows a second time.
TEST(LongWork, ATableLoadedAgainHoldsItsRowsOnce) {
    TempDir dir;
    const QString work = QString::fromStdString((dir / "work.sqlite").string());
    SqliteDatabase database(work, true);
    database.Exec(QStringLiteral("CREATE TABLE Shippers (ShipperID INTEGER, CompanyName TEXT, Phone TEXT)"));
    LoaderSession loader(FixturePath("Northwind.mdb"), work, LoaderLimits{});
    loader.Load({QStringLiteral("Shippers")});
    loader.Load({QStringLiteral("Shippers")});

    const auto count = database.Prepare("SELECT count(*) FROM Shippers");
    ASSERT_EQ(sqlite3_step(count.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count.get(), 0), 3);
}
