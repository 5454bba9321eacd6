// Damaged Access files give a clear error within the loader's limits, never a hang or a crash,
// and the connection opens a sound file afterwards.
#include "DamagedCopies.h"
#include "Exception.h"
#include "sqlite/SqlEngine.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace ts;
using namespace ts::test;

namespace {

QByteArray FixtureBytes(const QString& name) {
    QFile file(FixturePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Flips `count` bytes at seeded random places of pages [firstPage, lastPage]. Page 2 holds the
// definition of the catalog table.
QByteArray Flipped(QByteArray bytes, int pageSize, int firstPage, int lastPage, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<qsizetype> at(qsizetype(firstPage) * pageSize,
                                                 std::min<qsizetype>(bytes.size(), qsizetype(lastPage + 1) * pageSize) - 1);
    for (int i = 0; i < count; ++i) {
        const qsizetype place = at(random);
        bytes[place] = static_cast<char>(bytes[place] ^ 0x5a);
    }
    return bytes;
}

// Opens the file and reads every table; an error must be EDatabaseError with a message.
void OpenAndReadAll(Connection& c) {
    for (const QString& table : c.GetTableNames())
        RowTexts(c, "SELECT * FROM [" + table + "]");
}

} // namespace

TEST(DamagedFile, TruncatedCopiesFailClearly) {
    TempDir dir;
    const QByteArray sound = FixtureBytes("Northwind.mdb");
    Connection c;
    c.SetLimits({std::chrono::seconds(5), std::chrono::seconds(5), std::int64_t{512} << 20});
    for (const qsizetype length : {qsizetype(100), qsizetype(4096), qsizetype(3 * 4096), sound.size() / 2}) {
        dir.WriteFile("cut.mdb", sound.left(length).toStdString());
        c.SetConnectionString(AccessConnectionString(QString::fromStdString((dir / "cut.mdb").string())));
        try {
            c.Open();
            OpenAndReadAll(c);
            EXPECT_TRUE(c.DataLost()) << "a file cut at " << length << " read as if it were whole";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("could not be read") || e.Message().contains("is not a database file"))
                << e.Message().toStdString();
        }
        c.Close();
    }
    c.SetConnectionString(AccessConnectionString(FixturePath("biblio.mdb")));
    EXPECT_EQ(RowTexts(c, "SELECT Count(*) FROM tblName"), QStringList{"9"});
}

TEST(DamagedFile, FlippedCatalogBytesNeverHangOrCrash) {
    TempDir dir;
    const QByteArray sound = FixtureBytes("Northwind.mdb");
    Connection c;
    c.SetLimits({std::chrono::seconds(3), std::chrono::seconds(3), std::int64_t{256} << 20});
    int failures = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        dir.WriteFile("flip.mdb", Flipped(sound, 4096, 2, 2, 20, seed).toStdString());
        c.SetConnectionString(AccessConnectionString(QString::fromStdString((dir / "flip.mdb").string())));
        try {
            c.Open();
            OpenAndReadAll(c);
        } catch (const EDatabaseError& e) {
            ++failures;
            EXPECT_FALSE(e.Message().isEmpty());
        }
        c.Close();
    }
    EXPECT_GT(failures, 0); // the damage is seen at least once
    c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    EXPECT_EQ(RowTexts(c, "SELECT Count(*) FROM Shippers"), QStringList{"3"});
}

TEST(DamagedFile, AReaderThatHangsOrGrowsIsStoppedByTheLimits) {
    // A zero time limit stands for a reader that never finishes; a tiny memory limit for one
    // that grows without bound. Either says which limit stopped it, and that the file may be sound.
    const std::pair<LoaderLimits, QString> cases[] = {
        {{std::chrono::milliseconds(0), std::chrono::seconds(5), std::int64_t{512} << 20},
         "reading it did not finish within the time limit of 0 seconds. The file may be sound"},
        {{std::chrono::seconds(5), std::chrono::seconds(5), std::int64_t{4} << 20},
         "the reader went past its memory limit of 4 MB. The file may be sound"},
    };
    for (const auto& [limits, message] : cases) {
        Connection c;
        c.SetLimits(limits);
        c.SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
        try {
            c.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(message)) << e.Message().toStdString();
        }
        EXPECT_FALSE(c.Connected());
    }
}

TEST(DamagedFile, ALostDataPageIsReportedWhenItsTableIsFirstUsed) {
    TempDir dir;
    const QString path = QString::fromStdString(
        WriteDamagedCopy(DamagedCopyNamed("zeroed-data-page.mdb"), TS_TEST_DATA_DIR, dir.Path()).string());
    auto c = OpenConnection(path);
    EXPECT_EQ(RowTexts(*c, "SELECT Count(*) FROM Shippers"), QStringList{"3"});
    EXPECT_TRUE(c->Warnings().isEmpty()) << c->Warnings().join(u'\n').toStdString();

    const int rows = RowTexts(*c, "SELECT Count(*) FROM [Order Details]").value(0).toInt();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 2155);
    const QString expected =
        QStringLiteral("Table 'Order Details' of '%1': %2 rows could be read where the table declares 2155; the "
                       "file seems damaged, and the rows may be incomplete or wrong.")
            .arg(path)
            .arg(rows);
    EXPECT_TRUE(c->Warnings().contains(expected)) << c->Warnings().join(u'\n').toStdString();
    EXPECT_TRUE(c->Warnings().filter("page 268").size() == 1); // libmdb's own word, passed on
}

// A table whose definition cannot be read is left out of the list with a warning; queries on it
// say so, and the other tables stay usable.
TEST(DamagedFile, AnUnreadableTableDefinitionLeavesTheOtherTablesUsable) {
    TempDir dir;
    const QString path = QString::fromStdString(
        WriteDamagedCopy(DamagedCopyNamed("unreadable-definition.mdb"), TS_TEST_DATA_DIR, dir.Path()).string());
    auto c = OpenConnection(path);
    EXPECT_FALSE(c->GetTableNames().contains("Products"));
    EXPECT_TRUE(c->GetTableNames().contains("Customers"));
    EXPECT_TRUE(c->DataLost());
    const QString message = QStringLiteral("The definition of table 'Products' in '%1' could not be read").arg(path);
    EXPECT_EQ(c->Warnings().filter(message).size(), 1) << c->Warnings().join(u'\n').toStdString();

    EXPECT_EQ(RowTexts(*c, "SELECT Count(*) FROM [Customers]"), QStringList{"91"});
    for (const QString& sql : {QStringLiteral("SELECT * FROM Products"),
                               QStringLiteral("SELECT ProductName FROM [Order Details] d INNER JOIN Products p "
                                              "ON d.ProductID = p.ProductID")}) {
        try {
            RowTexts(*c, sql);
            ADD_FAILURE() << sql.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(message)) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(c->GetFieldDefs("Products"), EDatabaseError);
}

// An unknown table or column in a file whose catalog or definitions could not be read whole may
// be what the damage took: the message says so and names the file. In a sound file it is the
// plain error.
TEST(DamagedFile, UnknownNamesInADamagedFileSayItMayBeDamaged) {
    TempDir dir;
    const QString path =
        QString::fromStdString(WriteDamagedCopy(DamagedCopyNamed("unreadable-definition.mdb"),
                                                TS_TEST_DATA_DIR, dir.Path())
                                   .string());
    auto damaged = OpenConnection(path);
    const QString note =
        QStringLiteral(
            ". The file '%1' may be damaged: the reader warned while it read its catalog or "
            "table definitions, and what it could not read is missing.")
            .arg(path);
    const std::pair<QString, QString> cases[] = {
        {"SELECT p.ProductID FROM Customers AS p", "no such column: p.ProductID"},
        {"SELECT Missing FROM Customers", "no such column: Missing"},
    };
    for (const auto& [sql, error] : cases) {
        EXPECT_EQ(ErrorOf([&] { RowTexts(*damaged, sql); }), error + note) << sql.toStdString();
        EXPECT_EQ(ErrorOf([&] { RowTexts(Fixture("Northwind.mdb"), sql); }), error)
            << sql.toStdString();
    }
    // An unknown table names the file and the damage too.
    const QString missing = ErrorOf([&] { RowTexts(*damaged, "SELECT * FROM OnlineOrder"); });
    EXPECT_TRUE(missing.startsWith("No table 'OnlineOrder' could be found") &&
                missing.contains(path))
        << missing.toStdString();
    EXPECT_EQ(ErrorOf([&] { RowTexts(Fixture("Northwind.mdb"), "SELECT * FROM OnlineOrder"); }),
              "no such table: OnlineOrder");
}

// A catalog row that cannot be read: the table it defined is missing from the list, which a
// warning says, and a query naming it says that the damaged catalog may be why. A sound file
// whose catalog header counts more rows than it holds (as files that had objects deleted do) is
// no damaged one.
TEST(DamagedFile, LostCatalogEntriesAreTold) {
    TempDir dir;
    const QString path = QString::fromStdString(
        WriteDamagedCopy(DamagedCopyNamed("unreadable-catalog-row.mdb"), TS_TEST_DATA_DIR, dir.Path()).string());
    auto c = OpenConnection(path);
    EXPECT_FALSE(c->GetTableNames().contains("Shippers"));
    EXPECT_TRUE(c->DataLost());
    const QString damaged = QStringLiteral("The catalog of '%1' is damaged: 1 of its entries could not be read, "
                                           "and the tables among them are missing").arg(path);
    EXPECT_TRUE(c->Warnings().contains(damaged + QStringLiteral("; the tables listed can be used.")))
        << c->Warnings().join(u'\n').toStdString();
    EXPECT_EQ(RowTexts(*c, "SELECT Count(*) FROM Customers"), QStringList{"91"});
    try {
        RowTexts(*c, "SELECT * FROM Shippers");
        ADD_FAILURE() << "a lost table answered";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No table 'Shippers' could be found. %1; it may be one of them.").arg(damaged));
    }

    for (const QString& sound :
         {FixturePath("Northwind.mdb"), QString::fromStdString(WriteDamagedCopy(
                                            DamagedCopyNamed("stale-catalog-count.accdb"), TS_TEST_DATA_DIR, dir.Path())
                                                                   .string())}) {
        auto file = OpenConnection(sound);
        OpenAndReadAll(*file);
        file->GetTableDefinition("Shippers");
        EXPECT_FALSE(file->DataLost()) << sound.toStdString();
        EXPECT_TRUE(file->Warnings().isEmpty()) << file->Warnings().join(u'\n').toStdString();
    }
}

// Lines the reader writes while it reads a table say that its rows may be wrong, even when
// their count is right.
TEST(DamagedFile, ATableReadWithWarningsIsAPartialAnswer) {
    TempDir dir;
    auto connection = OpenWithStandInReader(dir, "echo 'Unknown record type 203' >&2\n"
                                                 "printf 'R\\tShippers\\t3\\t3\\t0\\nOK\\n'\n"
                                                 "read request\n");
    Connection& c = *connection;
    EXPECT_FALSE(c.DataLost());
    RowTexts(c, "SELECT * FROM Shippers");
    EXPECT_TRUE(c.DataLost());
    EXPECT_TRUE(c.Warnings().contains("Unknown record type 203")) << c.Warnings().join(u'\n').toStdString();
    EXPECT_EQ(c.Warnings().filter("The reader warned while it read table 'Shippers' of '").size(), 1)
        << c.Warnings().join(u'\n').toStdString();
}

// A reader that warns for every row of the catalog and then cannot read it: the connection keeps
// its first lines and the count of the rest, and the next open starts afresh.
TEST(DamagedFile, WarningsWithoutEndAreKeptToTheirBound) {
    TempDir dir;
    const QString path = QString::fromStdString(
        WriteDamagedCopy(DamagedCopyNamed("catalog-warnings.mdb"), TS_TEST_DATA_DIR, dir.Path()).string());
    Connection c;
    c.SetConnectionString(AccessConnectionString(path));
    EXPECT_THROW(c.Open(), EDatabaseError);
    const QStringList warnings = c.Warnings();
    ASSERT_EQ(warnings.size(), 101);
    EXPECT_EQ(warnings.first(), "warning: Invalid data location detected in mdb_crack_row. Table:MSysObjects Column:0");
    EXPECT_TRUE(warnings.last().startsWith("… and ")) << warnings.last().toStdString();

    c.SetConnectionString(AccessConnectionString(FixturePath("biblio.mdb")));
    c.Open();
    EXPECT_TRUE(c.Warnings().isEmpty()) << c.Warnings().join(u'\n').toStdString();
}
