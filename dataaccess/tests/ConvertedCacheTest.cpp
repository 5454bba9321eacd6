// The cache of converted files: what a later run of the same unchanged file reads from it, and
// when it must read the file instead.
#include "access/AccessEngine.h"
#include "cache/ConvertedCache.h"
#include "DamagedCopies.h"
#include "Exception.h"
#include "RenamedCopy.h"
#include "core/RowCursor.h"
#include "TestDatabases.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

using namespace ts;
using namespace ts::test;

namespace {

// One open of an Access file, noting whether the reader was asked anything.
struct Open {
    Open(const QString& path, const CacheSettings& cache) {
        monitor->SetListener([this](const Progress& progress) { reports << progress.text; });
        engine = std::make_unique<AccessEngine>(path, LoaderLimits{}, failedOpen, monitor, QString(), cache);
    }

    bool ReaderUsed() const { return !reports.isEmpty(); }

    QStringList Rows(const QString& sql) { return RowTexts(*engine->Prepare(sql)); }

    std::shared_ptr<WorkMonitor> monitor = std::make_shared<WorkMonitor>();
    QStringList reports;
    WarningLog failedOpen;
    std::unique_ptr<AccessEngine> engine;
};

struct CacheFolder {
    TempDir dir;
    CacheSettings settings{true, QString::fromStdString((dir / "cache").string()), qint64{300} << 20,
                           std::chrono::milliseconds(0)};

    QStringList Entries() const { return QDir(settings.folder).entryList({"*.sqlite"}, QDir::Files | QDir::Hidden); }
    int Mode(const QString& path) const {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
};

QString Copy(const TempDir& dir, const QString& fixture, const std::string& name) {
    const QString path = QString::fromStdString((dir / name).string());
    EXPECT_TRUE(QFile::copy(FixturePath(fixture), path));
    return path;
}

const QString kJoin = QStringLiteral(
    "SELECT o.OrderID, c.CompanyName, e.LastName FROM (Orders o INNER JOIN Customers c ON o.CustomerID = "
    "c.CustomerID) INNER JOIN Employees e ON o.EmployeeID = e.EmployeeID WHERE o.OrderID < 10260 ORDER BY o.OrderID");

} // namespace

TEST(ConvertedCache, ALaterRunOfTheSameFileAnswersFromItWithoutTheReader) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    QStringList rows;
    QStringList definition;
    {
        Open first(file, cache.settings);
        rows = first.Rows(kJoin);
        ASSERT_EQ(rows.size(), 12);
        definition = first.engine->DefinitionOf("Orders").createSql;
        EXPECT_TRUE(first.ReaderUsed());
    }
    ASSERT_EQ(cache.Entries().size(), 1);
    EXPECT_EQ(cache.Mode(cache.settings.folder), 0700);
    EXPECT_EQ(cache.Mode(cache.settings.folder + '/' + cache.Entries().first()), 0600);
    {
        Open second(file, cache.settings);
        EXPECT_EQ(second.Rows(kJoin), rows);
        EXPECT_EQ(second.engine->DefinitionOf("Orders").createSql, definition);
        EXPECT_FALSE(second.ReaderUsed()) << second.reports.join('\n').toStdString();
        EXPECT_EQ(second.engine->TableNames().size(), 9);
        // A table the first run did not read is read now, and kept with the others.
        EXPECT_EQ(second.Rows("SELECT CompanyName FROM Shippers ORDER BY ShipperID").size(), 3);
        EXPECT_TRUE(second.ReaderUsed());
    }
    Open third(file, cache.settings);
    EXPECT_EQ(third.Rows(kJoin), rows);
    EXPECT_EQ(third.Rows("SELECT CompanyName FROM Shippers ORDER BY ShipperID").first(), "Speedy Express");
    EXPECT_FALSE(third.ReaderUsed()) << third.reports.join('\n').toStdString();
    EXPECT_EQ(cache.Entries().size(), 1);
}

TEST(ConvertedCache, AChangedOrReplacedFileIsReadAnew) {
    struct Case {
        const char* change;
        std::function<void(const TempDir&, const QString& file)> apply;
        const char* table; // what the file calls its shippers afterwards
    };
    const std::vector<Case> cases = {
        {"touched", [](const TempDir&, const QString& file) {
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), nullptr, 0), 0);
         }, "Shippers"},
        {"rewritten in place, same size and modification time",
         [](const TempDir& dir, const QString& file) {
             struct stat before {};
             ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
             const std::string renamed = RenamedBytes(dir.ReadFile("n.mdb"), u"Shippers", u"Carriers");
             dir.WriteFile("n.mdb", renamed);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
         }, "Carriers"},
        {"replaced by another file of the same size",
         [](const TempDir& dir, const QString& file) {
             WriteRenamedCopy(FixturePath("Northwind.mdb").toStdString(), u"Shippers", u"Carriers", dir.Path(),
                              "other.mdb");
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(QString::fromStdString((dir / "other.mdb").string()), file));
         }, "Carriers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        CacheFolder cache;
        const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
        {
            Open first(file, cache.settings);
            EXPECT_EQ(first.Rows("SELECT Count(*) FROM Shippers"), QStringList{"3"});
        }
        ASSERT_EQ(cache.Entries().size(), 1);
        c.apply(cache.dir, file);
        Open second(file, cache.settings);
        EXPECT_EQ(second.Rows(QStringLiteral("SELECT Count(*) FROM %1").arg(c.table)), QStringList{"3"});
        EXPECT_TRUE(second.ReaderUsed());
    }
}

// What a damaged file lost is said again on every run that uses what was read of it, and with
// the same words; a table that could not be read at all is tried again. A sound file that only
// looks damaged stays sound.
TEST(ConvertedCache, ADamagedFilesLossesComeBackTheSameFromIt) {
    for (const char* name : {"more-rows-than-declared.mdb", "cut-long-value.mdb", "zeroed-catalog-page.mdb", "warning-per-row.mdb",
                             "stale-catalog-count.accdb", "zeroed-data-page.mdb"}) {
        SCOPED_TRACE(name);
        CacheFolder cache;
        const DamagedCopy& copy = DamagedCopyNamed(name);
        const QString file = QString::fromStdString(WriteDamagedCopy(copy, TS_TEST_DATA_DIR, cache.dir.Path()).string());
        const QString sql = QStringLiteral("SELECT * FROM [%1]").arg(QString::fromStdString(copy.table));
        struct Answer {
            QStringList rows, warnings;
            QString error;
            bool lost;
        };
        const auto answer = [&](bool fromCache) {
            Open run(file, cache.settings);
            Answer a;
            try {
                a.rows = run.Rows(sql);
            } catch (const EDatabaseError& e) {
                a.error = e.Message();
            }
            a.warnings = run.engine->Warnings();
            a.lost = run.engine->DataLost();
            if (fromCache && a.error.isEmpty()) {
                EXPECT_FALSE(run.ReaderUsed()) << run.reports.join('\n').toStdString();
            }
            return a;
        };
        const Answer first = answer(false);
        const bool sound = std::string(name) == "stale-catalog-count.accdb"; // only looks damaged
        EXPECT_EQ(first.lost || !first.error.isEmpty(), !sound);
        const Answer second = answer(true);
        EXPECT_EQ(second.rows, first.rows);
        EXPECT_EQ(second.warnings, first.warnings);
        EXPECT_EQ(second.error, first.error);
        EXPECT_EQ(second.lost, first.lost);
    }
}

TEST(ConvertedCache, ConcurrentRunsNeitherCorruptNorBlockEachOther) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    const auto reader = [&](const QString& table, int expected) {
        for (int i = 0; i < 4; ++i) {
            Open run(file, cache.settings);
            EXPECT_EQ(run.Rows(QStringLiteral("SELECT Count(*) FROM [%1]").arg(table)),
                      QStringList{QString::number(expected)});
        }
    };
    std::thread orders(reader, QStringLiteral("Orders"), 830);
    std::thread details(reader, QStringLiteral("Order Details"), 2155);
    orders.join();
    details.join();
    EXPECT_EQ(cache.Entries().size(), 1);
    EXPECT_TRUE(QDir(cache.settings.folder).entryList({".entry-*"}, QDir::Files | QDir::Hidden).isEmpty());
    Open last(file, cache.settings);
    EXPECT_EQ(last.Rows(kJoin).size(), 12);
}

TEST(ConvertedCache, TheLeastRecentlyUsedEntriesGoPastTheCap) {
    CacheFolder cache;
    cache.settings.capBytes = 250;
    const ConvertedCache folder(cache.settings);
    const auto store = [&](const char* key) {
        folder.Store({key, 0}, [](const QString& path) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(100, 'x'));
        });
    };
    const auto age = [&](const char* key, int hours) {
        const timespec old{time(nullptr) - hours * 3600, 0};
        const timespec times[2] = {old, old};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder.Find({key, 0})).constData(), times, 0), 0);
    };
    store("a");
    store("b");
    age("a", 2);
    age("b", 1);
    EXPECT_FALSE(folder.Find({"a", 0}).isEmpty()); // used now: b is the least recently used
    store("c");
    EXPECT_FALSE(folder.Find({"a", 0}).isEmpty());
    EXPECT_TRUE(folder.Find({"b", 0}).isEmpty());
    EXPECT_FALSE(folder.Find({"c", 0}).isEmpty());
    EXPECT_EQ(folder.Clear(), 2);
    EXPECT_TRUE(cache.Entries().isEmpty());
}

TEST(ConvertedCache, NothingIsKeptOrUsedThatCouldBeWrong) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    // A file that changed just before it was read may be changing still.
    CacheSettings unsettled = cache.settings;
    unsettled.settle = std::chrono::hours(1);
    Open(file, unsettled).Rows("SELECT * FROM Shippers");
    EXPECT_TRUE(cache.Entries().isEmpty());

    // An entry that is not one (damaged, or of another program) is read past and replaced.
    Open(file, cache.settings).Rows("SELECT * FROM Shippers");
    ASSERT_EQ(cache.Entries().size(), 1);
    const QString entry = cache.settings.folder + '/' + cache.Entries().first();
    QFile garbage(entry);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    {
        Open run(file, cache.settings);
        EXPECT_EQ(run.Rows("SELECT Count(*) FROM Shippers"), QStringList{"3"});
        EXPECT_TRUE(run.ReaderUsed());
    }
    EXPECT_GT(QFileInfo(entry).size(), 4096);

    // A folder open to others is made private; one that is not a folder of the user's is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(cache.settings.folder).constData(), 0755), 0);
    Open(file, cache.settings).Rows("SELECT * FROM Customers");
    EXPECT_EQ(cache.Mode(cache.settings.folder), 0700);
    const QString elsewhere = QString::fromStdString((cache.dir / "elsewhere").string());
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    CacheSettings linked = cache.settings;
    linked.folder = QString::fromStdString((cache.dir / "link").string());
    ASSERT_TRUE(QFile::link(elsewhere, linked.folder));
    {
        Open run(file, linked);
        EXPECT_EQ(run.Rows("SELECT Count(*) FROM Shippers"), QStringList{"3"});
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// The file's saved queries are kept too, and run from the cache over the tables kept there.
TEST(ConvertedCache, SavedQueriesRunFromItOverTheKeptTables) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    const QString sql = QStringLiteral("SELECT Count(*), Sum(ExtendedPrice) FROM Invoices");
    QStringList rows;
    qsizetype queries = 0;
    {
        Open first(file, cache.settings);
        rows = first.Rows(sql);
        queries = first.engine->SavedQueries().size();
    }
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith("2155|")) << rows.first().toStdString();
    Open second(file, cache.settings);
    EXPECT_EQ(second.Rows(sql), rows);
    EXPECT_EQ(second.engine->SavedQueries().size(), queries);
    EXPECT_FALSE(second.ReaderUsed()) << second.reports.join('\n').toStdString();
}
