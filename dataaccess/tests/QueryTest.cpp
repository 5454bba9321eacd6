#include "Exception.h"
#include "connection/Query.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

class QueryOnSqlite : public testing::Test {
protected:
    void SetUp() override {
        path_ = QString::fromStdString((dir_ / "q.db").string());
        CreateSqliteFile(path_, "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(30), Born DATETIME);"
                                "INSERT INTO People (Name, Born) VALUES ('Ann', '1970-01-02 00:00:00'),"
                                " ('Bob', NULL), ('Cy', '2001-09-30 00:00:00');");
        connection_.SetConnectionString(AccessConnectionString(path_));
        query_.setObjectName("qryWorking");
        query_.SetConnection(&connection_);
    }
    int Count(const QString& table) {
        return RowTexts(connection_, "SELECT Count(*) FROM " + table).value(0).toInt();
    }

    TempDir dir_;
    QString path_;
    Connection connection_;
    Query query_;
};

// A SQLite file in `dir` with a table Many of the numbers 1 to `count`; its path.
QString ManyNumbers(const TempDir& dir, int count) {
    const QString path = QString::fromStdString((dir / "many.db").string());
    CreateSqliteFile(path, QStringLiteral("CREATE TABLE Many (N INTEGER);"
                                          "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c"
                                          " WHERE n < %1) INSERT INTO Many SELECT n FROM c;").arg(count));
    return path;
}

} // namespace

TEST_F(QueryOnSqlite, OpenShowsFieldsWithTypesAndLabels) {
    query_.SetSQL("SELECT Id, Name AS [Full Name], Born, Len(Name) FROM People ORDER BY Id");
    query_.Open(); // connects on demand
    EXPECT_TRUE(connection_.Connected());
    ASSERT_TRUE(query_.Active());
    ASSERT_EQ(query_.FieldCount(), 4);
    const std::tuple<QString, TFieldType> expected[] = {
        {"Id", ftInteger}, {"Full Name", ftWideString}, {"Born", ftDateTime}, {"Len(Name)", ftInteger}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(query_.Fields(i).FieldName(), std::get<0>(expected[i]));
        EXPECT_EQ(query_.Fields(i).DataType(), std::get<1>(expected[i]));
        EXPECT_EQ(query_.Fields(i).DisplayLabel(), std::get<0>(expected[i]));
    }
    QSignalSpy labels(&query_, &Query::DisplayLabelChanged);
    query_.FieldByName("full name").SetDisplayLabel("Name");
    EXPECT_EQ(query_.Fields(1).DisplayLabel(), "Name");
    EXPECT_EQ(labels.count(), 1);
    EXPECT_EQ(query_.FindField("nothing"), nullptr);
    EXPECT_THROW(query_.FieldByName("nothing"), EDatabaseError);

    query_.FetchAll();
    ASSERT_EQ(query_.RowCount(), 3);
    EXPECT_EQ(query_.Rows(0).at(1).toString(), "Ann");
    EXPECT_TRUE(query_.Rows(1).at(2).isNull());
    EXPECT_FALSE(query_.CanFetchMore());
}

TEST_F(QueryOnSqlite, CloseAndNewSqlEmptyTheDataset) {
    QSignalSpy before(&query_, &Query::AboutToChange), after(&query_, &Query::Changed);
    query_.SetSQL("SELECT * FROM People");
    query_.SetActive(true);
    query_.FetchMore(2);
    query_.SetSQL("SELECT Name FROM People"); // a new statement closes the old result
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ(query_.FieldCount(), 0);
    EXPECT_EQ(query_.RowCount(), 0);
    query_.Open();
    query_.Close();
    query_.Close();
    EXPECT_EQ(before.count(), 4);
    EXPECT_EQ(after.count(), 4);
}

TEST_F(QueryOnSqlite, StatementWithoutRowsTakesEffectOnceThroughOpen) {
    query_.SetSQL("INSERT INTO People (Name) VALUES ('Dee')");
    try {
        query_.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "qryWorking: CommandText does not return a result set");
    }
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ(Count("People"), 4);
    EXPECT_EQ(query_.ExecSQL(), 1);
    EXPECT_EQ(Count("People"), 5);
    query_.SetSQL("DELETE FROM People WHERE Name = 'Dee'");
    EXPECT_EQ(query_.ExecSQL(), 2);
}

TEST_F(QueryOnSqlite, FailuresLeaveTheQueryClosed) {
    const QString cases[] = {"SELECT nope FROM People", "", "SELECT * FROM Nowhere"};
    for (const QString& sql : cases) {
        query_.SetSQL(sql);
        EXPECT_THROW(query_.Open(), EDatabaseError) << sql.toStdString();
        EXPECT_FALSE(query_.Active());
    }
    Query unbound;
    unbound.SetSQL("SELECT 1");
    EXPECT_THROW(unbound.Open(), EDatabaseError);
}

TEST_F(QueryOnSqlite, FollowsItsConnection) {
    query_.SetSQL("SELECT * FROM People");
    query_.Open();
    connection_.Close(); // datasets on a closed connection close
    EXPECT_FALSE(query_.Active());
    {
        Connection other;
        other.SetConnectionString(AccessConnectionString(path_));
        query_.SetConnection(&other);
        query_.Open();
    }
    EXPECT_EQ(query_.GetConnection(), nullptr); // destroyed connection dropped
    EXPECT_TRUE(query_.Active());               // the rows it read stay readable
    query_.FetchAll();
    EXPECT_EQ(query_.RowCount(), 3);
}

// A block already held answers from memory: going back and forth between two blocks holds two
// and never runs the statement again (the rows deleted meanwhile still show as they were read).
TEST(QueryRows, BlocksHeldAreNotReadAgain) {
    TempDir dir;
    Connection connection;
    connection.SetConnectionString(AccessConnectionString(ManyNumbers(dir, 1000)));
    Query query;
    query.SetConnection(&connection);
    query.SetSQL("SELECT N FROM Many");
    query.Open();
    query.FetchAll();
    ASSERT_EQ(query.RowCount(), 1000);
    EXPECT_EQ(query.Rows(0).at(0).toInt(), 1);
    EXPECT_EQ(query.Rows(300).at(0).toInt(), 301);
    connection.Execute("DELETE FROM Many");
    for (int round = 0; round < 4; ++round) {
        EXPECT_EQ(query.Rows(0).at(0).toInt(), 1) << round;
        EXPECT_EQ(query.Rows(300).at(0).toInt(), 301) << round;
        EXPECT_EQ(query.RowsHeld(), 2 * 256) << round;
    }
}

// Rows are counted without being kept, and read in blocks around where they are asked for,
// forward, backward and far apart, while the blocks held stay bounded.
TEST(QueryRows, ReadsAnyRowWhileHoldingABoundedWindow) {
    TempDir dir;
    Connection connection;
    connection.SetConnectionString(AccessConnectionString(ManyNumbers(dir, 40000)));
    Query query;
    query.SetConnection(&connection);
    query.SetSQL("SELECT N, N * 2 AS Twice FROM Many ORDER BY N DESC");
    query.Open();
    EXPECT_EQ(query.RowCount(), query.OpenCountLimit());
    EXPECT_EQ(query.RowsHeld(), 0);
    QSignalSpy added(&query, &Query::RowsAdded);
    query.FetchAll();
    ASSERT_EQ(query.RowCount(), 40000);
    EXPECT_EQ(added.count(), 1); // counted at once, announced once
    EXPECT_EQ(query.RowsHeld(), 0);

    const int order[] = {39999, 0, 20000, 255, 256, 1, 39744, 39743};
    for (int row : order) {
        EXPECT_EQ(query.Rows(row).at(0).toInt(), 40000 - row) << row;
        EXPECT_EQ(query.Rows(row).at(1).toInt(), 2 * (40000 - row)) << row;
    }
    int largest = 0;
    for (int row = 0; row < query.RowCount(); ++row) {
        ASSERT_EQ(query.Rows(row).at(0).toInt(), 40000 - row);
        largest = std::max(largest, query.RowsHeld());
    }
    EXPECT_EQ(largest, 64 * 256);
    EXPECT_EQ(query.Rows(3).at(0).toInt(), 39997); // behind the window: the statement runs again
    EXPECT_THROW(query.Rows(40000), EDatabaseError);
    query.Close();
    EXPECT_EQ(query.RowsHeld(), 0);

    // Rows deleted after they were counted and before they were read: the rows the statement
    // returns now, then Null, never a failure.
    query.SetSQL("SELECT N FROM Many");
    query.Open();
    query.FetchAll();
    connection.Execute("DELETE FROM Many WHERE N <= 100");
    EXPECT_EQ(query.Rows(39899).at(0).toInt(), 40000);
    EXPECT_TRUE(query.Rows(39950).at(0).isNull());
    EXPECT_EQ(query.Rows(0).at(0).toInt(), 101);
}
