#pragma once

#include <QItemSelection>
#include <QTableView>

// The results grid: Ctrl+End counts the rest of the result first, so the last row is reached at
// once; Ctrl+C copies the selected cells as text.
class ResultsGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultsGrid(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The cells of a selection as the grid shows them: rows by line, cells separated by tabs, over
// the rectangle the selection spans (cells it leaves out are empty). A cell holding a tab, a
// quote or a line break is quoted.
QString CellsAsText(const QAbstractItemModel& model, const QItemSelection& selection);
