// Keyboard, mouse, hover and hints of the tree.
#include "atParamTreeView.h"

#include "ParamLinkText.h"
#include "TextCompare.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

void TatParamTreeView::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* node = currentItem();
    const auto links = node ? ts::ParseParamLinks(NodeText(node)) : QList<ts::ParamLink>();
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && links.size() > 1) {
        const int moved = key == Qt::Key_Left
                              ? qMax(0, focusedLink_ - 1)
                              : qMin(int(links.size()) - 1, focusedLink_ + 1);
        if (moved != focusedLink_) {
            SetFocusedLink(moved);
            event->accept();
            return;
        }
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && !links.isEmpty()) {
        if (focusedLink_ < 0 || focusedLink_ >= links.size())
            focusedLink_ = 0;
        ActivateLink(links[focusedLink_].href, node, LinkRect(node, focusedLink_));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
    if (enter)
        event->accept(); // Enter belongs to the tree, not to a dialog's default button
}

void TatParamTreeView::mousePressEvent(QMouseEvent* event) {
    mousePressed_ = true;
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* node = itemAt(pos);
    QTreeWidget::mousePressEvent(event);
    if (!node)
        return;
    setCurrentItem(node);
    const ts::ParHtmlLayout layout = NodeLayout(node);
    if (const auto check = layout.CheckBoxAt(pos)) {
        pressedCheckNode_ = indexFromItem(node);
        pressedCheck_ = check->index;
        pressedCheckRect_ = check->rect;
        viewport()->update(check->rect);
    }
    if (const auto link = layout.LinkAt(pos))
        ActivateLink(link->href, node, link->rect);
}

void TatParamTreeView::mouseReleaseEvent(QMouseEvent* event) {
    mousePressed_ = false;
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    if (QTreeWidgetItem* node = itemAt(pos)) {
        const auto check = NodeLayout(node).CheckBoxAt(pos);
        if (check && ts::AsciiUpperCase(check->type) == u"CHECK") {
            LockRedraw();
            SetNodeText(node, ts::ToggleCheckBox(NodeText(node), check->index));
            UnlockRedraw();
        }
    }
    viewport()->update(pressedCheckRect_);
    pressedCheckRect_ = QRect();
    pressedCheck_ = -1;
}

void TatParamTreeView::mouseMoveEvent(QMouseEvent* event) {
    QTreeWidget::mouseMoveEvent(event);
    UpdateHover(event->position().toPoint());
}

void TatParamTreeView::UpdateHover(const QPoint& pos) {
    if (editing_)
        return;
    QTreeWidgetItem* node = itemAt(pos);
    if (!node) {
        LeaveHover();
        QToolTip::hideText();
        return;
    }
    const auto link = NodeLayout(node).LinkAt(pos);
    const QString href = link ? link->href : QString();
    if (!ts::SameText(href, lastEnteredHref_))
        QToolTip::hideText();
    if (!link) {
        if (handCursor_)
            LeaveHover();
        return;
    }
    const QPersistentModelIndex index = indexFromItem(node);
    if (index != hoverNode_ || link->index != hoverLink_) {
        const QRect oldRect = hoverRect_;
        hoverNode_ = index;
        hoverLink_ = link->index;
        hoverRect_ = visualItemRect(node); // a wrapped link spans more than its rectangle
        viewport()->update(oldRect);
        viewport()->update(hoverRect_);
    }
    if (!handCursor_) {
        savedCursor_ = viewport()->cursor();
        viewport()->setCursor(Qt::PointingHandCursor);
        handCursor_ = true;
    }
    const int absolute = AbsoluteIndex(node);
    if (!ts::SameText(href, lastEnteredHref_) && absolute != lastEnteredNode_ && OnParamEnter)
        OnParamEnter(this, node, href, ts::ParseParamLinks(NodeText(node)).value(link->index).value);
    lastEnteredHref_ = href;
    lastEnteredNode_ = absolute;
}

void TatParamTreeView::LeaveHover() {
    if (handCursor_) {
        viewport()->setCursor(savedCursor_);
        handCursor_ = false;
    }
    if (lastEnteredNode_ >= 0 && OnParamExit) {
        QTreeWidgetItem* node = NodeAtAbsoluteIndex(lastEnteredNode_);
        if (node)
            OnParamExit(this, node, lastEnteredHref_, GetLinkValue(node, lastEnteredHref_));
    }
    lastEnteredHref_.clear();
    lastEnteredNode_ = -1;
    hoverNode_ = QPersistentModelIndex();
    hoverLink_ = -1;
    viewport()->update(hoverRect_);
    hoverRect_ = QRect();
}

void TatParamTreeView::ShowLinkHint(const QPoint& pos, const QPoint& globalPos) {
    QTreeWidgetItem* node = itemAt(pos);
    const auto hit = node ? NodeLayout(node).LinkAt(pos) : std::nullopt;
    if (!hit) {
        QToolTip::hideText();
        return;
    }
    const auto links = ts::ParseParamLinks(NodeText(node));
    const ts::ParamLink link = links.value(ts::FindParamLink(links, hit->href));
    QString hint = link.hint.isEmpty() ? hit->href : link.hint;
    bool show = true;
    if (OnParamHint)
        OnParamHint(this, node, hit->href, hint, show);
    // Qt shows a tip 2 pixels right of and 16 below the point it is given.
    if (show)
        QToolTip::showText(globalPos + QPoint(10 - 2, -10 - 16), hint, viewport());
    else
        QToolTip::hideText();
}

bool TatParamTreeView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        // The native item tooltips stay off; only link hints show.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (paramHint_ && !editing_)
            ShowLinkHint(help->pos(), help->globalPos());
        return true;
    }
    case QEvent::Leave:
        if (!editing_)
            LeaveHover();
        break;
    default:
        break;
    }
    return QTreeWidget::viewportEvent(event);
}
