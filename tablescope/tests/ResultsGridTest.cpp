#include "connection/Query.h"
#include "ResultsGrid.h"
#include "TempDir.h"
#include "WindowParts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardItemModel>
#include "SqliteFile.h"

using Kind = ts::ScriptedInteraction::Shown::Kind;

namespace {

QString CreateNumbersFile(const ts::test::TempDir& dir, int rows) {
    return QString::fromStdString(ts::test::WriteSqliteFile(
        dir / "numbers.db",
        "CREATE TABLE t(n INTEGER, price CURRENCY, note VARCHAR(10));"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
            std::to_string(rows) + ") INSERT INTO t SELECT i, i / 4.0, 'a' || char(9) || 'b' FROM c")
        .string());
}

} // namespace

TEST(ResultsGrid, CtrlEnterAndF5InTheEditorRunTheQuery) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool runs;
        int lines; // the keys that run insert no line break
    } cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, true, 1},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true, 1},
        {Qt::Key_F5, Qt::NoModifier, true, 1},
        {Qt::Key_Return, Qt::NoModifier, false, 2},
        {Qt::Key_Return, Qt::ShiftModifier, false, 2},
        {Qt::Key_F5, Qt::ShiftModifier, false, 1},
    };
    Window w;
    w.form.OpenDatabaseFile(kNorthwind);
    auto* editor = part<SqlMemo>(w.form, "mmo1");
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        w.form.qryWorking()->Close();
        editor->setText("SELECT ShipperID FROM Shippers");
        editor->setFocus();
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(w.form.qryWorking()->Active(), c.runs);
        EXPECT_EQ(gridRows(w.form), c.runs ? 3 : 0);
        EXPECT_EQ(editor->lines(), c.lines);
    }
    EXPECT_TRUE(w.script.Texts(Kind::Error).isEmpty());

    editor->setText("SELECT Nothing FROM Nowhere"); // a failure goes to the error box
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(w.script.Texts(Kind::Error).size(), 1);
}

TEST(ResultsGrid, CtrlEndReachesTheLastRowOfALargeResultAtOnce) {
    ts::test::TempDir dir;
    Window w;
    w.form.OpenDatabaseFile(CreateNumbersFile(dir, 100000));
    processQuery(w.form, "SELECT n, price FROM t ORDER BY n");
    auto* grid = part<QTableView>(w.form, "dbgrd1");
    EXPECT_LT(grid->model()->rowCount(), 100000); // the rest is counted on the event loop
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), 100000);
    EXPECT_EQ(grid->currentIndex().row(), 99999);
    EXPECT_EQ(grid->model()->index(99999, 0).data().toString(), "100000");
    EXPECT_EQ(grid->model()->index(99999, 1).data().toString(), "25000.00");
    EXPECT_LE(w.form.qryWorking()->RowsHeld(), 4 * 256); // the blocks shown, no more
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "0.25");
}

TEST(ResultsGrid, CtrlCCopiesTheSelectedCellsAsTabSeparatedText) {
    ts::test::TempDir dir;
    Window w;
    w.form.OpenDatabaseFile(CreateNumbersFile(dir, 10));
    processQuery(w.form, "SELECT n, price, note FROM t ORDER BY n");
    auto* grid = part<QTableView>(w.form, "dbgrd1");
    ASSERT_EQ(w.script.Texts(Kind::Error), QStringList{});
    ASSERT_EQ(grid->model()->rowCount(), 10);
    grid->setFocus();
    const auto click = [&](int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    const auto copied = [&] {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    click(1, 0);
    click(2, 2, Qt::ShiftModifier);
    EXPECT_EQ(copied(), "2\t0.50\t\"a\tb\"\n3\t0.75\t\"a\tb\"\n");
    click(0, 1);
    click(3, 0, Qt::ControlModifier); // cells apart: the rectangle they span, gaps empty
    EXPECT_EQ(copied(), "\t0.25\n\t\n\t\n4\t\n");
}

TEST(ResultsGrid, CellsAsTextOfAnEmptySelectionIsEmpty) {
    QStandardItemModel model(2, 2);
    EXPECT_EQ(CellsAsText(model, {}), "");
}
