#include "connection/ConnectionString.h"
#include "Exception.h"
#include "TempDir.h"
#include "ModelBuilder.h"
#include "atADODatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ts;

namespace {

// The entries of a list as "text=object".
QStringList Entries(const TStrings& list) {
    QStringList entries;
    for (int i = 0; i < list.Count(); ++i)
        entries << list.Strings(i) + u'=' + QString::number(list.Objects(i));
    return entries;
}

class SchemaAccess : public testing::Test {
protected:
    void SetUp() override {
        path_ = QString::fromStdString((dir_ / "lookup.db").string());
        sqlite3* db = nullptr;
        sqlite3_open(path_.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE Colours (Id INTEGER, Name VARCHAR(20), Weight REAL, Code SMALLINT);"
                     "INSERT INTO Colours VALUES (7, 'Red', 2.5, 1), (9, 'Blue', 3.5, 2), (12, 'Green', -0.5, 3);"
                     "CREATE TABLE Notes (Body TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        connection_ = std::make_unique<Connection>();
        connection_->SetConnectionString(ts::AccessConnectionString(path_));
        database_.SetConnection(connection_.get());
    }

    test::TempDir dir_;
    QString path_;
    std::unique_ptr<Connection> connection_;
    TatADODatabase database_;
};

} // namespace

TEST_F(SchemaAccess, ValueListsTagEntriesWithKeysOrRowNumbers) {
    const std::pair<QString, QStringList> cases[] = {
        {"SELECT Id, Name FROM Colours ORDER BY Id", {"Red=7", "Blue=9", "Green=12"}},
        {"SELECT Name FROM Colours ORDER BY Name", {"Blue=1", "Green=2", "Red=3"}},
        {"SELECT Weight, Name FROM Colours ORDER BY Id", {"Red=2", "Blue=4", "Green=0"}}, // halves to even
        {"SELECT Code, Name FROM Colours ORDER BY Id", {"1=1", "2=2", "3=3"}},         // ftSmallint is no key
        {"SELECT Weight FROM Colours WHERE 0", {}},
    };
    for (const auto& [sql, expected] : cases) {
        TStrings list;
        database_.RetrieveValueList(sql, list);
        EXPECT_EQ(Entries(list), expected) << sql.toStdString();
        EXPECT_EQ(list.UpdateCount(), 0);
    }
}

TEST_F(SchemaAccess, ValueListsAppendAndKeepWhatWasThereOnFailure) {
    TStrings list;
    list.Add("first", 100);
    database_.RetrieveValueList("SELECT Id, Name FROM Colours WHERE Id = 9", list);
    EXPECT_EQ(Entries(list), (QStringList{"first=100", "Blue=9"}));
    try {
        database_.RetrieveValueList("SELECT Id FROM Colours", list);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (1)");
    }
    EXPECT_THROW(database_.RetrieveValueList("SELECT nothing FROM Colours", list), EDatabaseError);
    EXPECT_EQ(Entries(list), (QStringList{"first=100", "Blue=9"}));
    EXPECT_EQ(list.UpdateCount(), 0);
}

TEST_F(SchemaAccess, TextListsTakeTheFirstColumnWhateverItsType) {
    TStrings list;
    database_.RetrieveTextList("SELECT Id, Name FROM Colours WHERE Id = 9", list);
    database_.RetrieveTextList("SELECT Name FROM Colours WHERE Id = 9", list);
    EXPECT_EQ(Entries(list), (QStringList{"9=1", "Blue=1"}));
}

TEST_F(SchemaAccess, ListsFillFromTheConnectionAndEventsAmendThem) {
    QStringList seen;
    database_.SetOnRetrieveTablenameListEvent([&](TStrings& list) {
        seen << list.Texts().join(u',');
        list.Add("Extra");
    });
    database_.SetOnRetrieveFieldNameListEvent([&](const QString& table, TStrings& list) {
        seen << table + u':' + list.Texts().join(u',');
    });
    TStrings tables;
    tables.Add("stale");
    database_.RetrieveTablenameList(tables);
    EXPECT_EQ(tables.Texts(), (QStringList{"Colours", "Notes", "Extra"}));

    TStrings fields;
    database_.RetrieveFieldNameList("colours", fields);
    EXPECT_EQ(Entries(fields), (QStringList{"Id=3", "Name=24", "Weight=6", "Code=2"}));
    database_.RetrieveFieldNameList("", fields);
    EXPECT_EQ(fields.Count(), 0);
    EXPECT_EQ(seen, (QStringList{"Colours,Notes", "colours:Id,Name,Weight,Code", ":"}));
    EXPECT_THROW(database_.RetrieveFieldNameList("Nowhere", fields), EDatabaseError);
    EXPECT_EQ(fields.UpdateCount(), 0);
}

TEST_F(SchemaAccess, ADestroyedConnectionLeavesTheComponentWithoutOne) {
    connection_.reset();
    EXPECT_EQ(database_.Connection(), nullptr);
    QStringList seen;
    database_.SetOnRetrieveTablenameListEvent([&](TStrings& list) { seen << list.Texts().join(u','); });
    TStrings tables;
    tables.Add("kept");
    database_.RetrieveTablenameList(tables); // the event sees the caller's list untouched
    EXPECT_EQ(seen, QStringList{"kept"});
    EXPECT_EQ(tables.Texts(), QStringList{"kept"});
    TStrings fields;
    fields.Add("old");
    database_.RetrieveFieldNameList("Colours", fields);
    EXPECT_EQ(fields.Count(), 0);
    EXPECT_THROW(database_.OpenQuery("SELECT 1"), EDatabaseError);
}

TEST_F(SchemaAccess, OpenQueryGivesAnOpenDatasetOrFails) {
    const std::unique_ptr<Query> query = database_.OpenQuery("SELECT Name FROM Colours");
    ASSERT_TRUE(query);
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->Fields(0).FieldName(), "Name");
    EXPECT_THROW(database_.OpenQuery("SELECT FROM"), EDatabaseError);
    EXPECT_EQ(TatDatabase().OpenQuery("SELECT 1"), nullptr);
    TStrings untouched;
    TatDatabase().RetrieveValueList("SELECT 1", untouched);
    EXPECT_EQ(untouched.Count(), 0);
}

TEST_F(SchemaAccess, DatasetSqlGoesOnlyIntoQueries) {
    Query own, bound;
    Connection other;
    bound.SetConnection(&other);
    database_.SetDatasetSQL(&own, "SELECT 1");
    database_.SetDatasetSQL(&bound, "SELECT 2");
    EXPECT_EQ(own.GetConnection(), connection_.get()); // bound to the component's connection
    EXPECT_EQ(bound.GetConnection(), &other);           // keeps its own
    EXPECT_EQ(database_.GetDatasetSQL(&bound), "SELECT 2");

    ApplyDatasetSQL(&own, &database_, "SELECT 3");
    EXPECT_EQ(own.SQL(), "SELECT 3");
    QObject notADatabase;
    ApplyDatasetSQL(&own, nullptr, "SELECT 4");
    ApplyDatasetSQL(&own, &notADatabase, "SELECT 5");
    EXPECT_EQ(own.SQL(), "SELECT 3");

    QObject notADataset;
    const std::function<void()> calls[] = {
        [&] { database_.GetDatasetSQL(&notADataset); },
        [&] { database_.SetDatasetSQL(&notADataset, "SELECT 1"); },
        [&] { ApplyDatasetSQL(nullptr, &database_, "SELECT 1"); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Target dataset not compatible with current TatDatabase component.");
        }
    }
    TatDatabase base;
    base.SetDatasetSQL(&own, "SELECT 6");
    EXPECT_EQ(own.SQL(), "SELECT 3");
    EXPECT_EQ(base.GetDatasetSQL(&own), "");
}

TEST_F(SchemaAccess, DisplayLabelsOfTheModelReachTheDatasetFields) {
    TatMetaSQL model;
    qmtest::AddTable(model, "Colours");
    qmtest::AddField(model, "Name", "Colours", "Name").SetDisplayLabel("Colour");
    qmtest::AddField(model, "Id", "Colours", "Id"); // no label of its own: the alias
    const std::unique_ptr<Query> query = database_.OpenQuery("SELECT Id, Name, Weight FROM Colours");
    query->Fields(2).SetDisplayLabel("kept");
    model.ApplyDisplayLabels(*query);
    EXPECT_EQ(query->Fields(0).DisplayLabel(), "Id");
    EXPECT_EQ(query->Fields(1).DisplayLabel(), "Colour");
    EXPECT_EQ(query->Fields(2).DisplayLabel(), "kept");
}
