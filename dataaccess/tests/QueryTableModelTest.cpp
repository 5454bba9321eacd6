#include "Exception.h"
#include "connection/Query.h"
#include "connection/QueryTableModel.h"
#include "TempDir.h"
#include "TestDatabases.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

class ModelOverQuery : public testing::Test {
protected:
    void SetUp() override {
        const QString path = QString::fromStdString((dir_ / "m.db").string());
        CreateSqliteFile(path, "CREATE TABLE Numbers (N INTEGER, Word TEXT);"
                               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000)"
                               " INSERT INTO Numbers SELECT n, 'w' || n FROM c;");
        connection_.SetConnectionString(JetConnectionString(path));
        query_.SetConnection(&connection_);
        query_.SetSQL("SELECT N, Word FROM Numbers ORDER BY N");
        query_.SetOpenCountLimit(100);
        model_.SetChunkSize(100);
        model_.SetQuery(&query_);
    }

    TempDir dir_;
    Connection connection_;
    Query query_;
    QueryTableModel model_;
};

} // namespace

TEST_F(ModelOverQuery, PassesTheModelTesterThroughOpenFetchLabelAndClose) {
    // Fatal: a broken model contract aborts the test.
    QAbstractItemModelTester tester(&model_, QAbstractItemModelTester::FailureReportingMode::Fatal);
    query_.Open();
    while (model_.canFetchMore({}))
        model_.fetchMore({});
    query_.Fields(1).SetDisplayLabel("Text");
    query_.Close();
    query_.Open(); // the rest counted on the event loop
    EXPECT_TRUE(QTest::qWaitFor([&] { return model_.rowCount() == 1000; }));
    model_.SetQuery(nullptr);
    EXPECT_EQ(model_.rowCount(), 0);

    // A query destroyed under the model, also while its controls hold a reset open.
    for (bool disabled : {false, true}) {
        auto doomed = std::make_unique<Query>();
        doomed->SetConnection(&connection_);
        doomed->SetSQL("SELECT N FROM Numbers");
        model_.SetQuery(doomed.get());
        doomed->Open();
        EXPECT_EQ(model_.rowCount(), 256);
        if (disabled) {
            doomed->DisableControls();
            doomed->Close();
        }
        QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
        doomed.reset();
        EXPECT_EQ(resets.count(), 1);
        EXPECT_EQ(model_.rowCount(), 0);
        EXPECT_EQ(model_.columnCount(), 0);
        EXPECT_EQ(model_.GetQuery(), nullptr);
    }
}

TEST_F(ModelOverQuery, RejectsChunksBelowOneRow) {
    for (int rows : {0, -1})
        EXPECT_THROW(model_.SetChunkSize(rows), ERangeError) << rows;
    EXPECT_EQ(model_.ChunkSize(), 100);
    model_.SetChunkSize(1);
    EXPECT_EQ(model_.ChunkSize(), 1);
}

TEST_F(ModelOverQuery, ShowsRowsAndDisplayLabels) {
    query_.Open();
    EXPECT_EQ(model_.columnCount(), 2);
    EXPECT_EQ(model_.data(model_.index(0, 0)).toLongLong(), 1);
    EXPECT_EQ(model_.data(model_.index(41, 1)).toString(), "w42");
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal).toString(), "Word");
    QSignalSpy headers(&model_, &QAbstractItemModel::headerDataChanged);
    query_.Fields(1).SetDisplayLabel("Spelled");
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(model_.headerData(1, Qt::Horizontal).toString(), "Spelled");
    query_.Close();
    EXPECT_EQ(model_.rowCount(), 0);
    EXPECT_EQ(model_.columnCount(), 0);

    query_.SetSQL("SELECT x'00ff' AS Bytes, NULL AS Missing");
    query_.Open();
    EXPECT_EQ(model_.data(model_.index(0, 0)).toString(), "(BLOB)");
    EXPECT_EQ(model_.data(model_.index(0, 0), Qt::EditRole).toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_FALSE(model_.data(model_.index(0, 1)).isValid());
}

TEST_F(ModelOverQuery, FetchesInChunks) {
    query_.Open();
    EXPECT_EQ(model_.rowCount(), 100);
    EXPECT_EQ(query_.RowsHeld(), 0); // counted, not read
    int fetches = 0;
    while (model_.canFetchMore({})) {
        model_.fetchMore({});
        ++fetches;
    }
    EXPECT_EQ(model_.rowCount(), 1000);
    EXPECT_EQ(fetches, 10); // nine chunks and the one that finds the end
    query_.FetchAll();      // rows read by someone else join the model too
    EXPECT_EQ(model_.rowCount(), 1000);
}

TEST_F(ModelOverQuery, AGridGrowsAsTheRestIsCountedOnTheEventLoop) {
    QTableView view;
    view.setModel(&model_);
    view.resize(300, 200);
    view.show();
    query_.Open();
    EXPECT_EQ(model_.rowCount(), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model_.rowCount() == 1000; }));
    EXPECT_FALSE(model_.canFetchMore({}));
    EXPECT_GT(view.verticalScrollBar()->maximum(), 900); // the scroll bar spans every row
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.currentIndex().row(), 999);
    EXPECT_EQ(model_.data(model_.index(999, 0)).toString(), "1000");
    EXPECT_LE(query_.RowsHeld(), 2 * 256); // the blocks shown, not the rows passed
    EXPECT_EQ(view.horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(), "N");
}

TEST_F(ModelOverQuery, DisabledControlsHoldTheRefreshUntilEnabled) {
    query_.Open();
    QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
    query_.DisableControls();
    query_.DisableControls();
    query_.Close();
    query_.SetSQL("SELECT Word FROM Numbers WHERE N <= 5");
    query_.Open();
    EXPECT_EQ(model_.rowCount(), 0);
    query_.EnableControls();
    EXPECT_EQ(resets.count(), 0);
    query_.EnableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model_.rowCount(), 5);
    EXPECT_EQ(model_.columnCount(), 1);
}
