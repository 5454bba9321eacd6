#include "ResultsGrid.h"

#include "CsvExport.h"
#include "connection/QueryTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

ResultsGrid::ResultsGrid(QWidget* parent) : QTableView(parent) {}

QModelIndex ResultsGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (cursorAction == MoveEnd && modifiers.testFlag(Qt::ControlModifier)) {
        if (auto* rows = qobject_cast<ts::QueryTableModel*>(model()))
            rows->FetchAll();
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void ResultsGrid::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy && model() && selectionModel()) {
        QApplication::clipboard()->setText(CellsAsText(*model(), selectionModel()->selection()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QString CellsAsText(const QAbstractItemModel& model, const QItemSelection& selection) {
    if (selection.isEmpty())
        return {};
    int top = selection.first().top(), bottom = selection.first().bottom();
    int left = selection.first().left(), right = selection.first().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left)
                text += u'\t';
            const QModelIndex cell = model.index(row, column);
            if (selection.contains(cell))
                text += CsvField(model.data(cell).toString(), u'\t');
        }
        text += u'\n';
    }
    return text;
}
