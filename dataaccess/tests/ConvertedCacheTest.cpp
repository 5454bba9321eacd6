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
#include <QProcess>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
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

// A table the entry does not hold starts the reader late, which reads the catalog again first:
// what it says of the catalog is not the table's, and the entry keeps the table's own words.
TEST(ConvertedCache, WarningsGoToWhatTheyAreAboutWhenTheReaderStartsLate) {
    int tried = 0;
    for (const DamagedCopy& damaged : DamagedCopies()) {
        SCOPED_TRACE(damaged.name);
        CacheFolder cache;
        const QString file = QString::fromStdString(
            WriteDamagedCopy(damaged, TS_TEST_DATA_DIR, cache.dir.Path()).string());
        CacheSettings off = cache.settings;
        off.enabled = false;
        std::optional<Open> opened;
        try {
            opened.emplace(file, off);
        } catch (const EDatabaseError&) {
            continue;
        }
        Open& uncached = *opened;
        const QStringList warnings = uncached.engine->Warnings();
        if (warnings.isEmpty())
            continue; // the catalog read without a word
        ++tried;
        // A table the damage left sound: reading it adds no warning.
        QString sql;
        QStringList rows;
        for (const QString& table : uncached.engine->TableNames()) {
            sql = QStringLiteral("SELECT Count(*) FROM [%1]").arg(table);
            const QStringList before = uncached.engine->Warnings();
            try {
                rows = uncached.Rows(sql);
                if (uncached.engine->Warnings() == before)
                    break;
            } catch (const EDatabaseError&) {
            }
            sql.clear();
        }
        ASSERT_FALSE(sql.isEmpty());
        { Open catalogOnly(file, cache.settings); }
        for (const bool late : {true, false}) {
            Open run(file, cache.settings);
            EXPECT_EQ(run.Rows(sql), rows);
            EXPECT_EQ(run.engine->Warnings(), warnings)
                << (late ? "reader started late" : "from the entry");
            EXPECT_EQ(run.ReaderUsed(), late);
        }
    }
    EXPECT_GT(tried, 0);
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

// What another user could have written is not read: the entry could be forged. The run reads the
// file and says once why the cache was not used.
TEST(ConvertedCache, AFolderOrEntryOthersCouldWriteIsNotRead) {
    const struct {
        const char* what;
        bool folder;
        int mode;    // -1: unchanged
        uid_t owner; // 0: unchanged
        const char* reason;
    } cases[] = {
        {"entry writable by the group", false, 0660, 0, "may be written by other users"},
        {"entry writable by anyone", false, 0606, 0, "may be written by other users"},
        {"folder writable by anyone", true, 0777, 0, "may be written by other users"},
        {"folder writable by the group", true, 0770, 0, "may be written by other users"},
        {"entry of another user", false, -1, 65534, "belongs to another user"},
        {"folder of another user", true, -1, 65534, "belongs to another user"},
    };
    for (const auto& c : cases) {
        if (c.owner != 0 && ::geteuid() != 0)
            continue; // only root can give a file away
        CacheFolder cache;
        const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
        Open(file, cache.settings).Rows("SELECT * FROM Shippers");
        ASSERT_EQ(cache.Entries().size(), 1);
        const QString entry = cache.settings.folder + '/' + cache.Entries().first();
        const QByteArray target = QFile::encodeName(c.folder ? cache.settings.folder : entry);
        if (c.mode >= 0) {
            ASSERT_EQ(::chmod(target.constData(), mode_t(c.mode)), 0);
        }
        if (c.owner != 0) {
            ASSERT_EQ(::chown(target.constData(), c.owner, gid_t(-1)), 0);
        }
        Open run(file, cache.settings);
        EXPECT_EQ(run.Rows("SELECT Count(*) FROM Shippers"), QStringList{"3"}) << c.what;
        EXPECT_TRUE(run.ReaderUsed()) << c.what;
        const QStringList warnings = run.engine->Warnings();
        ASSERT_EQ(warnings.size(), 1) << c.what;
        EXPECT_TRUE(warnings.first().contains(QString::fromLatin1(c.reason)))
            << warnings.first().toStdString();
        EXPECT_TRUE(warnings.first().endsWith("the cache is not used in this run."))
            << warnings.first().toStdString();
        EXPECT_FALSE(run.engine->DataLost()) << c.what;
    }
}

// Access SQL sees the file's tables and queries, cached or not; the work database's and the cache
// entry's own tables answer as no table at all.
TEST(ConvertedCache, TheEnginesOwnTablesAreNoTablesOfTheFile) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    Open(file, cache.settings).Rows("SELECT * FROM Shippers");
    ASSERT_EQ(cache.Entries().size(), 1);
    CacheSettings off = cache.settings;
    off.enabled = false;
    for (const CacheSettings& settings : {cache.settings, off}) {
        Open run(file, settings);
        const std::string mode = settings.enabled ? "cached" : "not cached";
        EXPECT_EQ(run.ReaderUsed(), !settings.enabled);
        // SQLite names its schema table sqlite_master whatever the statement calls it.
        const std::pair<const char*, const char*> tables[] = {
            {"ts.file", "ts.file"},
            {"ts.answers", "ts.answers"},
            {"sqlite_master", "sqlite_master"},
            {"sqlite_schema", "sqlite_master"},
            {"sqlite_temp_master", "sqlite_temp_master"}};
        for (const auto& [table, named] : tables) {
            const QString sql = QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table));
            try {
                run.Rows(sql);
                ADD_FAILURE() << mode << ": " << table << " answered";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("no such table: ") + named) << mode;
            }
        }
        EXPECT_EQ(run.Rows("SELECT Count(*) FROM Shippers"), QStringList{"3"}) << mode;
        EXPECT_EQ(run.Rows("SELECT Count(*) FROM (SELECT * FROM [Order Subtotals]) s"),
                  QStringList{"830"})
            << mode;
    }
}

// An entry under way when its run was killed stays behind: any later run that looks in the
// cache removes those of processes that are gone, and leaves those of runs under way.
TEST(ConvertedCache, WhatAKilledRunWasWritingIsRemovedByTheNext) {
    CacheFolder cache;
    const QString file = Copy(cache.dir, "Northwind.mdb", "n.mdb");
    Open(file, cache.settings).Rows("SELECT * FROM Shippers");
    QProcess ended;
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    const QString gone = QString(".entry-%1-aBc123").arg(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const QString live = QString(".entry-%1-xYz789").arg(::getpid());
    for (const QString& name : {gone, live}) {
        QFile temporary(cache.settings.folder + '/' + name);
        ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
    }
    Open(file, cache.settings);
    EXPECT_EQ(QDir(cache.settings.folder).entryList({".entry-*"}, QDir::Files | QDir::Hidden),
              QStringList{live});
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
