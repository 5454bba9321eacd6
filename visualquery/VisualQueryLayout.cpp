// Heights of the tree, its panel, the parameter-editor panel and the control itself.
#include "atVisualQuery.h"

#include "atParamTreeView.h"

#include <QLayout>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

int VisibleRows(const QTreeWidgetItem* parent) {
    int rows = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        rows += 1 + (child->isExpanded() ? VisibleRows(child) : 0);
    }
    return rows;
}

bool RowShown(const QTreeWidgetItem* row) {
    for (const QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
        if (!p->isExpanded())
            return false;
    }
    return true;
}

} // namespace

void TatVisualQuery::UpdateLayout() {
    if (layoutGuard_ || !tree_)
        return;
    QScopedValueRollback guard(layoutGuard_, true);
    const QRect client = contentsRect();

    const int rows = VisibleRows(tree_->invisibleRootItem());
    int topHeight = topPanel_->height();
    if (tree_->height() != rows * itemHeight_) {
        int treeHeight = rows * itemHeight_;
        if (tree_->horizontalScrollBar()->isVisible())
            treeHeight += tree_->horizontalScrollBar()->height();
        tree_->resize(client.width() - 2 * kPanelBorder, treeHeight);
        topHeight = rows == 0 ? kPanelBorder : 2 * kPanelBorder + treeHeight;
    }

    paramPanel_->resize(client.width(), paramPanel_->height());
    LayoutParamEditors();
    const int paramHeight = paramPanel_->height();

    // Inside a parent's layout the parent decides the height.
    const bool ownHeight = !parentWidget() || !parentWidget()->layout();
    const int frame = height() - client.height();
    if (autoAdjustHeight_ && topHeight + paramHeight < resizeHeight_ - frame) {
        if (ownHeight)
            resize(width(), topHeight + paramHeight + frame);
    } else {
        if (ownHeight)
            resize(width(), resizeHeight_);
        topHeight = qMax(0, contentsRect().height() - paramHeight);
    }
    const QRect inner = contentsRect();
    topPanel_->setGeometry(inner.left(), inner.top(), inner.width(), topHeight);
    tree_->setGeometry(kPanelBorder, kPanelBorder, inner.width() - 2 * kPanelBorder,
                       qMax(0, topHeight - 2 * kPanelBorder));
    paramPanel_->setGeometry(inner.left(), inner.top() + topHeight, inner.width(), paramHeight);

    // A row inside a closed one is out of view on purpose: scrolling to it would open it again.
    if (tree_->hasFocus() && tree_->currentItem() && RowShown(tree_->currentItem())) {
        const QRect row = tree_->visualItemRect(tree_->currentItem());
        if (!tree_->viewport()->rect().contains(row))
            tree_->scrollToItem(tree_->currentItem());
    }
}
