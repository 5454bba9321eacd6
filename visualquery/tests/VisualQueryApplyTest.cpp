#include "connection/ConnectionString.h"
#include "connection/Connection.h"
#include "Exception.h"
#include "ModelBuilder.h"
#include "connection/Query.h"
#include "ScriptedInteraction.h"
#include "atADODatabase.h"
#include "atVisualQuery.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// A shown visual query over the Northwind fixture, applying into a dataset and a target model.
class VisualQueryApply : public testing::Test {
protected:
    void SetUp() override {
        connection.SetConnectionString(ts::AccessConnectionString(TS_TEST_DATA_DIR "/Northwind.mdb"));
        database.SetConnection(&connection);
        dataset.SetConnection(&connection);
        vq.SetSQLSyntax(ssAccessADO);
        vq.SetDatabase(&database);
        vq.SetTargetDataset(&dataset);
        vq.SetTargetMetaSQL(&target);
        vq.SetOnMetaSqlChange([this](QObject* sender) { senders.push_back(sender); });
        vq.resize(400, 200);
        vq.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
        senders.clear();
    }

    TatMetaSQL& Model() { return *vq.CurrentMetaSqlDef()->MetaSql(); }

    // Customers with their orders' freight, labelled, restricted to one customer.
    void BuildCustomerOrders() {
        AddTable(Model(), "Customers", "C");
        AddTable(Model(), "Orders", "O");
        AddField(Model(), "CompanyName", "C", "CompanyName").SetDisplayLabel("Company");
        AddField(Model(), "Freight", "O", "Freight", ts::ftCurrency).SetDisplayLabel("Freight paid");
        AddField(Model(), "OCust", "O", "CustomerID").SetActive(false);
        AddField(Model(), "CCust", "C", "CustomerID").SetActive(false);
        AddJoin(Model(), "C", "O", altInnerJoin, "CCust", "OCust");
        AddCondition(Model().Conditions(), ctValueCompare, "CCust", "=", "ALFKI");
    }

    ts::ScriptedInteraction script;
    ts::Connection connection;
    TatADODatabase database;
    ts::Query dataset;
    TatMetaSQL target;
    TatVisualQuery vq;
    std::vector<QObject*> senders;
};

} // namespace

TEST_F(VisualQueryApply, ChangesWithinTheDelayGiveOneApplyAfterTheLast) {
    QTimer& timer = *vq.ApplyTimer();
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 1500);
    EXPECT_FALSE(timer.isActive());
    for (int change = 0; change < 3; ++change) {
        vq.ScheduleApply();
        EXPECT_TRUE(timer.isActive());
        EXPECT_GT(timer.remainingTime(), 1400) << "each change restarts the delay";
        EXPECT_TRUE(senders.empty()) << "nothing applied before the delay ends";
    }
    vq.ApplyTimerElapsed();
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(VisualQueryApply, OpensTheDatasetWithTheFieldsDisplayLabels) {
    BuildCustomerOrders();
    vq.ApplyChanges();
    ASSERT_TRUE(dataset.Active());
    ASSERT_EQ(dataset.FieldCount(), 2);
    EXPECT_EQ(dataset.Fields(0).DisplayLabel(), "Company");
    EXPECT_EQ(dataset.Fields(1).DisplayLabel(), "Freight paid");
    dataset.FetchAll();
    EXPECT_EQ(dataset.RowCount(), 6) << "ALFKI has six orders";
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &Model()) << "the sender is the model, not the control";
    EXPECT_EQ(target.SQL(), Model().SQL()) << "the target model holds a copy";
    EXPECT_FALSE(dataset.ControlsDisabled());
}

TEST_F(VisualQueryApply, WithoutAutoQueryOpenTheDatasetTakesTheSqlAndStaysClosed) {
    BuildCustomerOrders();
    vq.SetAutoQueryOpen(false);
    vq.ApplyChanges();
    EXPECT_FALSE(dataset.Active());
    EXPECT_EQ(dataset.SQL(), Model().SQL());
}

TEST_F(VisualQueryApply, EmptySqlClosesTheDatasetAndKeepsItsSql) {
    dataset.SetSQL("SELECT * FROM Shippers");
    dataset.Open();
    vq.ApplyChanges();
    EXPECT_FALSE(dataset.Active());
    EXPECT_EQ(dataset.SQL(), "SELECT * FROM Shippers");
    EXPECT_EQ(senders.size(), 1u) << "the target model and the event still follow";
}

TEST_F(VisualQueryApply, FailedOpenReenablesTheDatasetControls) {
    AddTable(Model(), "NoSuchTable", "N");
    AddField(Model(), "X", "N", "X");
    EXPECT_THROW(vq.ApplyChanges(), ts::Exception);
    EXPECT_FALSE(dataset.Active());
    EXPECT_FALSE(dataset.ControlsDisabled());
}

TEST_F(VisualQueryApply, LinkedTableTakesItsPrimaryTableFromTheJoinConditions) {
    AddTable(Model(), "Customers", "C");
    AddTable(Model(), "Employees", "E");
    AddTable(Model(), "Orders", "O");
    AddField(Model(), "CCust", "C", "CustomerID");
    AddField(Model(), "EEmp", "E", "EmployeeID");
    AddField(Model(), "OCust", "O", "CustomerID");
    AddField(Model(), "OEmp", "O", "EmployeeID");
    TatSQLJoin& join = Model().TableJoins().Add();
    join.SetForeignTableAlias("O");
    AddCondition(join.JoinConditions(), ctFieldCompare, "OCust", "=", "CCust");
    AddCondition(join.JoinConditions(), ctFieldCompare, "EEmp", "=", "OEmp");
    vq.SetTargetDataset(nullptr);
    try {
        vq.ApplyChanges();
        ADD_FAILURE() << "two tables linked at once were accepted";
    } catch (const ts::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Capability not supported on join conditions linking table \"O\" to \"E\"");
    }
    EXPECT_TRUE(senders.empty()) << "the error comes before anything is applied";

    // The same comparisons one apply apart: the first sets the primary table for good.
    join.JoinConditions().Delete(1);
    join.SetPrimaryTableAlias({});
    vq.ApplyChanges();
    EXPECT_EQ(join.PrimaryTableAlias(), "C");
    AddCondition(join.JoinConditions(), ctFieldCompare, "EEmp", "=", "OEmp");
    EXPECT_NO_THROW(vq.ApplyChanges());
    EXPECT_EQ(join.PrimaryTableAlias(), "C");
}

TEST_F(VisualQueryApply, JoinConditionsInsideGroupsLinkTheTableToo) {
    AddTable(Model(), "Customers", "C");
    AddTable(Model(), "Orders", "O");
    AddField(Model(), "CCust", "C", "CustomerID");
    AddField(Model(), "OCust", "O", "CustomerID");
    TatSQLJoin& join = Model().TableJoins().Add();
    join.SetForeignTableAlias("O");
    TatSQLCondition& group = AddGroup(join.JoinConditions(), lgAnd);
    AddCondition(group.SubConditions(), ctFieldCompare, "CCust", "=", "OCust");
    vq.ApplyChanges();
    EXPECT_EQ(join.PrimaryTableAlias(), "C");
}

TEST_F(VisualQueryApply, JoinIsResolvedInTheApplyThatGroupsTheFields) {
    AddTable(Model(), "Customers", "C");
    AddTable(Model(), "Orders", "O");
    AddField(Model(), "CCust", "C", "CustomerID");
    AddField(Model(), "OCust", "O", "CustomerID");
    AddField(Model(), "Freight", "O", "Freight", ts::ftCurrency).SetGroupFunction(agfSum);
    TatSQLJoin& join = Model().TableJoins().Add();
    join.SetForeignTableAlias("O");
    AddCondition(join.JoinConditions(), ctFieldCompare, "OCust", "=", "CCust");
    vq.SetTargetDataset(nullptr);
    vq.ApplyChanges();
    EXPECT_EQ(Model().GroupFields().Count(), 2);
    EXPECT_EQ(join.PrimaryTableAlias(), "C");
    EXPECT_TRUE(vq.TargetMetaSQL()->SQL().contains("JOIN"))
        << vq.TargetMetaSQL()->SQL().toStdString();
}

TEST_F(VisualQueryApply, DatasetOfAnotherKindIsRefused) {
    BuildCustomerOrders();
    QObject notADataset;
    vq.SetTargetDataset(&notADataset);
    try {
        vq.ApplyChanges();
        ADD_FAILURE() << "a plain object was taken as a dataset";
    } catch (const ts::Exception& e) {
        EXPECT_EQ(e.Message(), "Target dataset not compatible with current TatDatabase component.");
    }
}
