// The tree's context menu: the query list, or the Include entries of a section, and what
// choosing an entry does.
#include "atVisualQuery.h"

#include "QueryTreeNodes.h"
#include "TextCompare.h"
#include "atParamTreeView.h"
#include "fCheckListParamEditor.h"
#include "fChooseListParamEditor.h"
#include "fCompareConditionEditor.h"
#include "fCustomGroupEditor.h"
#include "fCustomOrderEditor.h"
#include "fCustomTableEditor.h"
#include "fDistinctListParamEditor.h"
#include "fExpressionConditionEditor.h"
#include "fExpressionFieldEditor.h"
#include "fFreeEditParamEditor.h"
#include "fQueryListParamEditor.h"
#include "fSingleFieldEditor.h"
#include "fSubconditionsEditor.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QTreeWidgetItem>

namespace {

const QString kInclude = QStringLiteral("Include ...");
constexpr int kTitleImage = 3;
constexpr int kHeadingImage = 4;

// Menu captions show data as written: an ampersand is no accelerator.
QString Caption(const QString& text) {
    QString caption = text;
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void TatVisualQuery::BuildIncludeMenu() {
    ComputeMenuPosition();
    for (QMenu* submenu : popupMenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    popupMenu_->clear();
    popupMenu_->setTitle(QString());
    includeEntries_.clear();
    includeTarget_ = {};

    const auto isGroupRow = [this](const QTreeWidgetItem* row) {
        const auto* condition = dynamic_cast<const TatSQLCondition*>(NodeObject(*editor_, row));
        return condition && condition->ConditionType() == ctSubConditions;
    };
    QTreeWidgetItem* row = tree_->currentItem();
    if (menuMode_ == mmInsert) {
        while (row && TatParamTreeView::StateIndex(row) != kTitleImage &&
               TatParamTreeView::StateIndex(row) != kHeadingImage && !isGroupRow(row))
            row = row->parent();
    }
    if (!row || TatParamTreeView::StateIndex(row) == kTitleImage) {
        for (TatMetaSqlDef& def : MetaSqlDefs()) {
            QAction* entry = popupMenu_->addAction(Caption(def.Title()));
            const quint64 serial = def.Serial();
            connect(entry, &QAction::triggered, this, [this, serial] {
                for (TatMetaSqlDef& d : MetaSqlDefs()) {
                    if (d.Serial() == serial && &d != CurrentMetaSqlDef())
                        SwitchToDefinition(&d);
                }
            });
        }
        if (MetaSqlDefs().Count() > 0)
            popupMenu_->addSeparator();
        connect(popupMenu_->addAction(QStringLiteral("&New query...")), &QAction::triggered,
                this, &TatVisualQuery::NewQuery);
        connect(popupMenu_->addAction(QStringLiteral("Du&plicate this query as...")),
                &QAction::triggered, this, &TatVisualQuery::DuplicateQuery);
        connect(popupMenu_->addAction(QStringLiteral("&Delete this query")),
                &QAction::triggered, this, &TatVisualQuery::DeleteQuery);
        return;
    }
    const int section = RowSection(row);
    if (section < 0 || (TatParamTreeView::StateIndex(row) != kHeadingImage && !isGroupRow(row)))
        return;
    includeEntries_ = editor_->IncludeEntries(static_cast<TQuerySection>(section),
                                              OptionsFor(static_cast<TQuerySection>(section)));
    // A section with nothing to include gets no empty submenu.
    if (includeEntries_.empty())
        return;
    includeTarget_ = NodeHandle(row);

    QMenu* include = popupMenu_;
    if (menuMode_ == mmOwnRow)
        include = popupMenu_->addMenu(kInclude);
    else
        include->setTitle(kInclude);
    QHash<QString, QMenu*> tableMenus;
    for (size_t i = 0; i < includeEntries_.size(); ++i) {
        const TIncludeEntry& entry = includeEntries_[i];
        QMenu* menu = include;
        if (!entry.tableMenu.isEmpty()) {
            QMenu*& tableMenu = tableMenus[entry.tableMenu];
            if (!tableMenu)
                tableMenu = include->addMenu(Caption(entry.tableMenu));
            menu = tableMenu;
        }
        QAction* action = menu->addAction(Caption(entry.caption));
        action->setData(static_cast<int>(i));
        connect(action, &QAction::triggered, this, [this, action] { IncludeItemClick(action); });
    }
}

void TatVisualQuery::IncludeItemClick(QAction* action) {
    bool valid = false;
    const int index = action->data().toInt(&valid);
    if (!valid || index < 0 || index >= static_cast<int>(includeEntries_.size()))
        return;
    // Copies: the action may rebuild the menu.
    const TIncludeEntry entry = includeEntries_[static_cast<size_t>(index)];
    const TQueryHandle targetHandle = includeTarget_;
    ts::TPersistent* object = nullptr;
    if (entry.object.IsNull()) {
        QString name = QStringLiteral("Add");
        object = editor_->Execute(name, [&]() -> ts::TPersistent* {
            ts::TPersistent* target = editor_->Resolve(targetHandle);
            if (auto* group = dynamic_cast<TatSQLCondition*>(target))
                target = &group->SubConditions();
            auto* collection = dynamic_cast<ts::TCollectionBase*>(target);
            ts::TPersistent* created = collection ? RunIncludeDialog(entry.caption, collection)
                                                  : nullptr;
            name = QStringLiteral("Add %1").arg(ItemActionName(created));
            return created;
        });
    } else {
        object = editor_->Include(targetHandle, entry);
    }
    if (object) {
        RebuildTree(object);
        ScheduleApply();
    } else if (QTreeWidgetItem* row = tree_->currentItem()) {
        row->setExpanded(false);
    }
    UpdateLayout();
}

ts::TPersistent* TatVisualQuery::RunIncludeDialog(const QString& caption,
                                                  ts::TCollectionBase* target) {
    TatMetaSqlDef* def = CurrentMetaSqlDef();
    TatMetaSQL& model = *def->MetaSql();
    const int left = menuPosition_.x(), top = menuPosition_.y();
    ts::TPersistent* object = nullptr;
    if (target == &model.SQLTables()) {
        if (auto* table =
                dynamic_cast<TatSqlTable*>(ExecuteEditor<TfmCustomTableEditor>(left, top, object, def, this)))
            editor_->AddTableFields(*table, QString(), table->TableName());
        return object;
    }
    if (target == &model.SQLFields()) {
        if (caption == u"Single field")
            return ExecuteEditor<TfmSingleFieldEditor>(left, top, object, def, this);
        return ExecuteEditor<TfmExpressionFieldEditor>(left, top, object, def, this);
    }
    if (target == &model.GroupFields())
        return ExecuteEditor<TfmCustomGroupEditor>(left, top, object, def, this);
    if (target == &model.OrderFields())
        return ExecuteEditor<TfmCustomOrderEditor>(left, top, object, def, this);
    if (auto* conditions = dynamic_cast<TatSQLConditions*>(target)) {
        ts::TPersistent* created = conditions;
        ts::TPersistent* result = nullptr;
        if (caption == u"Field comparing")
            result = ExecuteEditor<TfmCompareConditionEditor>(left, top, created, def, this);
        else if (caption == u"Custom expression")
            result = ExecuteEditor<TfmExpressionConditionEditor>(left, top, created, def, this);
        else
            result = ExecuteEditor<TfmSubconditionsEditor>(left, top, created, def, this);
        // A cancelled dialog hands the collection back: nothing was created.
        return result == conditions ? nullptr : result;
    }
    if (target == &def->ParamDefs()) {
        ts::TPersistent* created = nullptr;
        if (caption == u"Free typing editor")
            created = ExecuteEditor<TfmFreeEditParamEditor>(left, top, object, def, this);
        else if (caption == u"Automatic-list editor")
            created = ExecuteEditor<TfmDistinctListParamEditor>(left, top, object, def, this);
        else if (caption == u"Query-list editor")
            created = ExecuteEditor<TfmQueryListParamEditor>(left, top, object, def, this);
        else if (caption == u"Choose-list editor")
            created = ExecuteEditor<TfmChooseListParamEditor>(left, top, object, def, this);
        else if (caption == u"Check-list editor")
            created = ExecuteEditor<TfmCheckListParamEditor>(left, top, object, def, this);
        if (created)
            RecreateParamEditors();
        return created;
    }
    return nullptr;
}
