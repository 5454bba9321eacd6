// The tree's context menu: the query list, or the Include entries of a section, and what
// choosing an entry does.
#include "atVisualQuery.h"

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

QVariant Tag(const ts::TPersistent* object) {
    return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

ts::TPersistent* TagObject(const QAction* action) {
    return reinterpret_cast<ts::TPersistent*>(action->data().value<quintptr>());
}

// Menu captions show data as written: an ampersand is no accelerator.
QString Caption(const QString& text) {
    QString caption = text;
    return caption.replace(u'&', QStringLiteral("&&"));
}

QString EntryCaption(const QAction* action) {
    QString caption = action->text();
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

bool IsGroupRow(const QTreeWidgetItem* row) {
    const auto* condition = dynamic_cast<const TatSQLCondition*>(TatVisualQuery::NodeObject(row));
    return condition && condition->ConditionType() == ctSubConditions;
}

// Adds the Include entries of one section to `include`, with a submenu per table for fields.
class IncludeEntries {
public:
    IncludeEntries(TatVisualQuery& vq, QMenu& include, TatMetaSQL& model)
        : vq_(vq), include_(include), model_(model) {}

    void Add(const QString& caption, const ts::TPersistent* tag,
             const TatSqlField* field = nullptr, bool enabled = true) {
        QMenu* menu = &include_;
        const TatSqlTable* table = field && field->ExpressionType() == etStandard
                                       ? model_.FindTable(field->TableAlias())
                                       : nullptr;
        if (table)
            menu = TableMenu(*table);
        QAction* entry = menu->addAction(Caption(caption));
        entry->setData(Tag(tag));
        entry->setEnabled(enabled);
        TatVisualQuery* vq = &vq_;
        QObject::connect(entry, &QAction::triggered, vq, [vq, entry] { vq->IncludeItemClick(entry); });
    }

private:
    QMenu* TableMenu(const TatSqlTable& table) {
        QMenu*& menu = tableMenus_[&table];
        if (!menu)
            menu = include_.addMenu(
                Caption(QStringLiteral("%1 (%2)").arg(table.TableName(), table.TableAlias())));
        return menu;
    }

    TatVisualQuery& vq_;
    QMenu& include_;
    TatMetaSQL& model_;
    QHash<const TatSqlTable*, QMenu*> tableMenus_;
};

} // namespace

void TatVisualQuery::BuildIncludeMenu() {
    ComputeMenuPosition();
    for (QMenu* submenu : popupMenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    popupMenu_->clear();
    popupMenu_->setTitle(QString());
    popupMenu_->menuAction()->setData(QVariant());

    QTreeWidgetItem* row = tree_->currentItem();
    if (menuMode_ == mmInsert) {
        while (row && TatParamTreeView::StateIndex(row) != kTitleImage &&
               TatParamTreeView::StateIndex(row) != kHeadingImage && !IsGroupRow(row))
            row = row->parent();
    }
    if (!row || TatParamTreeView::StateIndex(row) == kTitleImage) {
        for (TatMetaSqlDef& def : MetaSqlDefs()) {
            QAction* entry = popupMenu_->addAction(Caption(def.Title()));
            connect(entry, &QAction::triggered, this, [this, &def] {
                if (&def != CurrentMetaSqlDef())
                    SwitchToDefinition(&def);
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
    if (section < 0 || (TatParamTreeView::StateIndex(row) != kHeadingImage && !IsGroupRow(row)))
        return;
    ts::TPersistent* target = NodeObject(row);
    if (auto* group = dynamic_cast<TatSQLCondition*>(target))
        target = &group->SubConditions();

    QMenu* include = popupMenu_;
    if (menuMode_ == mmOwnRow)
        include = popupMenu_->addMenu(kInclude);
    else
        include->setTitle(kInclude);
    include->menuAction()->setData(Tag(target));

    const TClauseOptions options = OptionsFor(static_cast<TQuerySection>(section));
    const bool editable = HasOption(options, coEditable);
    const bool custom = HasOption(options, coInsertCustom);
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    IncludeEntries entries(*this, *include, model);
    const auto hidden = [](const TatSqlField& f) {
        return bool(f.Options() & FieldOptionBit(foHiddenFromUser));
    };
    const auto fieldLabel = [&model](const TatSqlBaseField& item) {
        const TatSqlField* field = model.SQLFields().FindField(item.FieldAlias());
        return field ? field->DisplayLabel() : item.FieldAlias();
    };
    const auto listed = [](const TatSQLBaseFields& items, const QString& alias) {
        for (int i = 0; i < items.Count(); ++i) {
            if (ts::SameText(items.BaseField(i)->FieldAlias(), alias))
                return true;
        }
        return false;
    };

    switch (section) {
    case qsSourceTables:
        for (const TatSqlTable& table : model.SQLTables()) {
            if (editable && !table.Active())
                entries.Add(QStringLiteral("%1 (%2)").arg(table.TableName(), table.TableAlias()),
                            &table);
        }
        if (custom)
            entries.Add(QStringLiteral("Table ..."), nullptr);
        break;
    case qsDataFields:
        for (const TatSqlField& field : model.SQLFields()) {
            if (editable && !field.Active() && !hidden(field))
                entries.Add(field.DisplayLabel(), &field, &field);
        }
        if (custom) {
            entries.Add(QStringLiteral("Single field"), nullptr);
            entries.Add(QStringLiteral("Expression"), nullptr);
        }
        break;
    case qsFilterConditions:
        if (custom) {
            entries.Add(QStringLiteral("Field comparing"), nullptr);
            entries.Add(QStringLiteral("Custom expression"), nullptr);
            entries.Add(QStringLiteral("Nested subconditions"), nullptr);
        }
        break;
    case qsGroupingFields:
    case qsOrderingFields: {
        const bool grouping = section == qsGroupingFields;
        const TatSQLBaseFields& items =
            grouping ? static_cast<const TatSQLBaseFields&>(model.GroupFields())
                     : static_cast<const TatSQLBaseFields&>(model.OrderFields());
        if (editable) {
            for (int i = 0; i < items.Count(); ++i) {
                const TatSqlBaseField& item = *items.BaseField(i);
                if (!item.Active())
                    entries.Add(fieldLabel(item), &item,
                                model.SQLFields().FindField(item.FieldAlias()));
            }
            for (const TatSqlField& field : model.SQLFields()) {
                if (!hidden(field) && !(grouping && field.GroupFunction() != agfNone) &&
                    !listed(items, field.FieldAlias()))
                    entries.Add(field.DisplayLabel(), &field, &field);
            }
        }
        if (custom)
            entries.Add(grouping ? QStringLiteral("Group field ...")
                                 : QStringLiteral("Order field ..."),
                        nullptr);
        break;
    }
    case qsParameterEditors:
        for (const TatParamDef& param : CurrentMetaSqlDef()->ParamDefs()) {
            if (editable && !param.Active())
                entries.Add(param.Caption(), &param);
        }
        if (custom) {
            for (const char* caption : {"Free typing editor", "Automatic-list editor",
                                        "Query-list editor", "Choose-list editor",
                                        "Check-list editor"})
                entries.Add(QString::fromLatin1(caption), nullptr);
        }
        break;
    default:
        break;
    }
}

void TatVisualQuery::IncludeItemClick(QAction* entry) {
    ts::TPersistent* object = TagObject(entry);
    ts::TCollectionBase* target = nullptr;
    auto* menu = qobject_cast<QMenu*>(entry->parent());
    for (int level = 0; menu && level < 2 && !target; ++level) {
        if (menu->title() == kInclude)
            target = dynamic_cast<ts::TCollectionBase*>(TagObject(menu->menuAction()));
        menu = qobject_cast<QMenu*>(menu->parent());
    }
    if (!target)
        return;
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    auto* field = dynamic_cast<TatSqlField*>(object);
    if (auto* table = dynamic_cast<TatSqlTable*>(object)) {
        table->SetActive(true);
    } else if (auto* param = dynamic_cast<TatParamDef*>(object)) {
        param->SetActive(true);
        UpdateLayout();
    } else if (field && target == &model.GroupFields()) {
        TatSQLGroupField& group = model.GroupFields().Add();
        group.SetFieldAlias(field->FieldAlias());
        object = &group;
    } else if (field && target == &model.OrderFields()) {
        TatSQLOrderField& order = model.OrderFields().Add();
        order.SetFieldAlias(field->FieldAlias());
        object = &order;
    } else if (auto* base = dynamic_cast<TatSqlBaseField*>(object)) {
        base->SetActive(true);
    } else if (!object) {
        object = RunIncludeDialog(EntryCaption(entry), target);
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
            AddTableFields(*table, QString(), table->TableName());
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
