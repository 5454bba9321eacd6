// Mouse, keys, check boxes, deletion and dragging on the query tree.
#include "atVisualQuery.h"

#include "Interaction.h"
#include "ParHtmlMarkup.h"
#include "QuerySentences.h"
#include "QueryTreeNodes.h"
#include "TextCompare.h"
#include "atParamTreeView.h"
#include "fQueryEditor.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>
#include <typeinfo>

namespace {

constexpr int kUnchecked = 1;
constexpr int kChecked = 2;
constexpr int kHeadingImage = 4;
const QString kRowMime = QStringLiteral("application/x-tablescope-query-row");

bool HasCheckBox(const QTreeWidgetItem* node) {
    const int image = TatParamTreeView::StateIndex(node);
    return image == kUnchecked || image == kChecked;
}

bool IsNewEntry(const QTreeWidgetItem* node) {
    return NodeHandle(node) == TQueryHandle::NewEntry();
}

} // namespace

void TatVisualQuery::AttachTreeHandlers() {
    tree_->OnParamChanged = [this](TatParamTreeView*, QTreeWidgetItem* node, const QString& href,
                                   const QString& oldvalue, const QString& newvalue) {
        LinkValueChanged(node, href, oldvalue, newvalue);
    };
    tree_->OnParamEditStart = [](TatParamTreeView*, QTreeWidgetItem*, const QString&,
                                 QString& value) {
        // The tree hands the value over decoded already.
        if (value.contains(u"undefined"))
            value.clear();
    };
    tree_->OnParamEditDone = [this](TatParamTreeView*, QTreeWidgetItem*, const QString&,
                                    QString& value) {
        if (value == tree_->EmptyParam())
            value.clear();
    };
    // The tree may report these while it lays out its rows (expandAll does): resizing it then
    // would rebuild its row list under its own feet. The layout follows from the event loop.
    const auto followExpansion = [this] {
        if (accordionGuard_ || layoutQueued_)
            return;
        layoutQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                layoutQueued_ = false;
                UpdateLayout();
            },
            Qt::QueuedConnection);
    };
    connect(tree_, &QTreeWidget::itemExpanded, this, followExpansion);
    connect(tree_, &QTreeWidget::itemCollapsed, this, followExpansion);
    tree_->setAcceptDrops(true);
    tree_->viewport()->setAcceptDrops(true);
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
}

bool TatVisualQuery::eventFilter(QObject* watched, QEvent* event) {
    if (!tree_ || (watched != tree_ && watched != tree_->viewport()))
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == tree_ && TreeKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        return watched != tree_ && TreeMousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* node = tree_->itemAt(mouse->position().toPoint());
        if (watched != tree_ && node && IsNewEntry(node) && mouse->button() == Qt::LeftButton) {
            tree_->setCurrentItem(node);
            ShowSectionMenu(mmInsert);
            return true;
        }
        // Qt delivers the second press of a double click as a button down before this event:
        // acting on it again would undo that press's toggle, and the tree's own handler would
        // take it as a press on whichever row the toggle moved under the mouse.
        return watched != tree_;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* node = tree_->currentItem();
        if (watched != tree_ && (mouse->buttons() & Qt::LeftButton) && node && !tree_->Editing() &&
            dynamic_cast<ts::TCollectionItem*>(NodeObject(*editor_, node)) &&
            (mouse->position().toPoint() - dragStart_).manhattanLength() >=
                QApplication::startDragDistance()) {
            auto* drag = new QDrag(tree_);
            auto* mime = new QMimeData;
            mime->setData(kRowMime, {});
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(kRowMime))
            break;
        const bool allowed = event->type() == QEvent::DragEnter ||
                             DropAllowed(tree_->itemAt(drag->position().toPoint()));
        drag->setAccepted(allowed);
        if (allowed)
            drag->setDropAction(Qt::MoveAction);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(kRowMime))
            break;
        QTreeWidgetItem* target = tree_->itemAt(drop->position().toPoint());
        if (DropAllowed(target)) {
            DropRow(target);
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

bool TatVisualQuery::TreeMousePress(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* node = tree_->itemAt(pos);
    dragStart_ = pos;
    if (event->button() == Qt::RightButton) {
        if (node)
            tree_->setCurrentItem(node);
        BuildIncludeMenu();
        if (!popupMenu_->isEmpty())
            popupMenu_->popup(event->globalPosition().toPoint());
        return true;
    }
    if (event->button() != Qt::LeftButton || !node)
        return false;
    if (HasCheckBox(node) && tree_->StateImageRect(node).contains(pos)) {
        tree_->setCurrentItem(node);
        ToggleItemActive();
        return true;
    }
    const bool overLink = tree_->NodeLayout(node).LinkAt(pos).has_value();
    if (IsNewEntry(node) && !overLink) {
        tree_->setCurrentItem(node);
        ShowSectionMenu(mmInsert);
        return true;
    }
    if (node->childCount() > 0 && !overLink) {
        // Closing the rows above moves the clicked one: the tree must not take the press for
        // the row that then lies under the mouse.
        tree_->setCurrentItem(node);
        Accordion(node);
        return true;
    }
    return false;
}

bool TatVisualQuery::TreeKeyPress(QKeyEvent* event) {
    if (tree_->Editing())
        return false;
    switch (event->key()) {
    case Qt::Key_Space:
        ToggleItemActive();
        return true;
    case Qt::Key_Z:
    case Qt::Key_Y:
        // The builder's Undo and Redo keys, also where no window holds its actions.
        if (event->matches(QKeySequence::Undo)) {
            Undo();
            return true;
        }
        if (event->matches(QKeySequence::Redo) ||
            event->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
            event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            Redo();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (QTreeWidgetItem* node = tree_->currentItem())
            DeleteItem(node);
        return true;
    case Qt::Key_F1:
        ShowSectionMenu(mmOwnRow);
        return true;
    case Qt::Key_Insert:
        ShowSectionMenu(mmInsert);
        return true;
    default:
        return false;
    }
}

void TatVisualQuery::Accordion(QTreeWidgetItem* node) {
    {
        QScopedValueRollback guard(accordionGuard_, true);
        if (node->isExpanded()) {
            node->setExpanded(false);
        } else {
            QTreeWidgetItem* parent = node->parent() ? node->parent() : tree_->invisibleRootItem();
            if (parent->childCount() > 1) {
                for (int i = 0; i < parent->childCount(); ++i)
                    parent->child(i)->setExpanded(false);
            }
            node->setExpanded(true);
        }
    }
    UpdateLayout();
}

void TatVisualQuery::ComputeMenuPosition() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node)
        return;
    const QRect row = tree_->visualItemRect(node);
    const QRect image = tree_->StateImageRect(node);
    const QPoint bottomLeft(image.isValid() ? image.right() + 1 : row.left(), row.bottom() + 1);
    menuPosition_ = tree_->viewport()->mapToGlobal(bottomLeft);
}

void TatVisualQuery::ShowSectionMenu(TMenuMode mode) {
    menuMode_ = mode;
    BuildIncludeMenu();
    if (!popupMenu_->isEmpty())
        popupMenu_->popup(menuPosition_);
}

int TatVisualQuery::RowSection(const QTreeWidgetItem* node) const {
    for (; node; node = node->parent()) {
        if (TatParamTreeView::StateIndex(node) != kHeadingImage)
            continue;
        const ts::TPersistent* obj = NodeObject(*editor_, node);
        if (dynamic_cast<const TatSQLTables*>(obj))
            return qsSourceTables;
        if (dynamic_cast<const TatSQLFields*>(obj))
            return qsDataFields;
        if (dynamic_cast<const TatSQLConditions*>(obj))
            return qsFilterConditions;
        if (dynamic_cast<const TatSQLGroupFields*>(obj))
            return qsGroupingFields;
        if (dynamic_cast<const TatSQLOrderFields*>(obj))
            return qsOrderingFields;
        if (dynamic_cast<const TatParamDefs*>(obj))
            return qsParameterEditors;
        return -1;
    }
    return -1;
}

void TatVisualQuery::ToggleItemActive() {
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    if (!node || !HasCheckBox(node))
        return;
    ts::TPersistent* item = editor_->ToggleActive(NodeHandle(node));
    if (!item)
        return;
    const bool active = ItemActive(item);
    if (dynamic_cast<TatParamDef*>(item))
        UpdateLayout();
    const int image = active ? kChecked : kUnchecked;
    TatParamTreeView::SetStateIndex(node, image);
    const int section = RowSection(node);
    const bool withLinks =
        section >= 0 && HasOption(OptionsFor(static_cast<TQuerySection>(section)), coEditable);
    TatParamTreeView::SetNodeText(
        node, TQuerySentences(TreeOptions()).BuildSentence(QString(), image, withLinks, item));
    tree_->viewport()->update();
    ScheduleApply();
}

void TatVisualQuery::DeleteItem(QTreeWidgetItem* node) {
    const int section = RowSection(node);
    auto* item = dynamic_cast<ts::TCollectionItem*>(NodeObject(*editor_, node));
    if (section < 0 || !item || !item->Collection() ||
        !HasOption(OptionsFor(static_cast<TQuerySection>(section)), coEditable))
        return;
    if (OnItemDeleting)
        OnItemDeleting(this, item);
    // The handler may have changed the model: the row's handle tells whether the item is there.
    if (!editor_->Delete(NodeHandle(node)))
        return;
    delete node;
    UpdateLayout();
    if (OnItemDeleted)
        OnItemDeleted(this);
    ScheduleApply();
}

bool TatVisualQuery::DropAllowed(const QTreeWidgetItem* target) const {
    const QTreeWidgetItem* dragged = tree_->currentItem();
    if (!target || !dragged || target == dragged)
        return false;
    const auto* from = dynamic_cast<const ts::TCollectionItem*>(NodeObject(*editor_, dragged));
    const auto* to = dynamic_cast<const ts::TCollectionItem*>(NodeObject(*editor_, target));
    const int section = RowSection(target);
    return from && to && typeid(*from) == typeid(*to) && from->Collection() == to->Collection() &&
           !dynamic_cast<const TatSQLCondition*>(to) && section >= 0 &&
           HasOption(OptionsFor(static_cast<TQuerySection>(section)), coChangePosition);
}

void TatVisualQuery::DropRow(QTreeWidgetItem* target) {
    QTreeWidgetItem* dragged = tree_->currentItem();
    const auto* item = dynamic_cast<const ts::TCollectionItem*>(NodeObject(*editor_, dragged));
    const auto* onto = dynamic_cast<const ts::TCollectionItem*>(NodeObject(*editor_, target));
    if (!item || !onto)
        return;
    const bool fromBelow = item->Index() > onto->Index();
    if (!editor_->Move(NodeHandle(dragged), NodeHandle(target)))
        return;

    tree_->hide();
    QTreeWidgetItem* parent = target->parent() ? target->parent() : tree_->invisibleRootItem();
    QTreeWidgetItem* from = dragged->parent() ? dragged->parent() : tree_->invisibleRootItem();
    const bool expanded = dragged->isExpanded();
    from->takeChild(from->indexOfChild(dragged));
    const int at = parent->indexOfChild(target);
    parent->insertChild(fromBelow ? at : at + 1, dragged);
    dragged->setExpanded(expanded);
    tree_->setCurrentItem(dragged);
    tree_->show();
    if (dynamic_cast<const TatParamDef*>(item))
        UpdateLayout();
    ScheduleApply();
}

TfmQueryEditor* TatVisualQuery::QueryListDialog() {
    if (!queryListDialog_)
        queryListDialog_ = new TfmQueryEditor(this);
    return queryListDialog_;
}

ts::TPersistent* TatVisualQuery::EditListQuery(TatParamDef& param) {
    TatMetaSQL* list = param.MetaSql();
    if (!list)
        return nullptr;
    TfmQueryEditor& dialog = *QueryListDialog();
    ComputeMenuPosition();
    dialog.move(menuPosition_);
    dialog.setWindowTitle(QStringLiteral("Query editor for parameter: %1").arg(param.Name()));
    TatVisualQuery& inner = *dialog.VisualQuery();
    inner.SetOptionsForParameterEditors(inner.OptionsForParameterEditors() & ~ClauseBit(coVisible));
    inner.SetDatabase(Database());
    inner.SetSyntaxConf(*syntaxConf_);
    inner.SetSQLSyntax(list->SQLSyntax());
    inner.SetQualifiedFieldAliases(list->SQLFields().QualifiedFieldAliases());
    inner.SetFieldAliasSeparator(list->SQLFields().FieldAliasSeparator());
    inner.SetTargetMetaSQL(list);
    // The dialog starts from this editor's own list query, not the one last built in it.
    inner.CurrentMetaSqlDef()->MetaSql()->Assign(*list);
    inner.CurrentMetaSqlDef()->SetTitle(param.Caption());
    inner.RefreshAll(false);
    if (ts::DefaultInteraction().ExecDialog(dialog) != QDialog::Accepted)
        return nullptr;
    list->Assign(*inner.CurrentMetaSqlDef()->MetaSql());
    param.SetCaption(inner.CurrentMetaSqlDef()->Title());
    param.SetMetaSqlStr(list->SQL());
    return &param;
}
