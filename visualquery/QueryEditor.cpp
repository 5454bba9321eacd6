// The editor's handles, actions and history.
#include "QueryEditor.h"

#include "MetaSQLException.h"
#include "TextCompare.h"

#include <QScopeGuard>

TQueryHandle TatQueryEditor::HandleOf(const ts::TPersistent* object) const {
    return HandleIn(Definition(), object);
}

ts::TPersistent* TatQueryEditor::Resolve(const TQueryHandle& handle) const {
    return ResolveIn(Definition(), handle);
}

ts::TPersistent* TatQueryEditor::Execute(const QString& name,
                                         const std::function<ts::TPersistent*()>& change) {
    TatMetaSqlDef& def = Definition();
    std::unique_ptr<TatMetaSqlDef> before =
        actionDepth_ == 0 ? TQueryHistory::Snapshot(def) : nullptr;
    ts::TPersistent* result = nullptr;
    {
        ++actionDepth_;
        const auto leave = qScopeGuard([this] { --actionDepth_; });
        // A failing action may have changed part of the model: it stays undoable.
        auto record = qScopeGuard([&] {
            if (before)
                history_.Push(def, name, std::move(before));
        });
        result = change();
        if (!result)
            record.dismiss();
    }
    if (result && actionDepth_ == 0 && OnChanged)
        OnChanged(result);
    return result;
}

ts::TPersistent* TatQueryEditor::ToggleActive(const TQueryHandle& handle) {
    ts::TPersistent* item = Resolve(handle);
    if (!item)
        return nullptr;
    auto* table = dynamic_cast<TatSqlTable*>(item);
    auto* field = dynamic_cast<TatSqlBaseField*>(item);
    auto* condition = dynamic_cast<TatSQLCondition*>(item);
    auto* param = dynamic_cast<TatParamDef*>(item);
    const bool active = table       ? table->Active()
                        : field     ? field->Active()
                        : condition ? condition->StoredActive()
                        : param     ? param->Active()
                                    : true;
    const QString name = QStringLiteral("%1 %2").arg(
        active ? QStringLiteral("Exclude") : QStringLiteral("Include"), ItemActionName(item));
    return Execute(name, [&]() -> ts::TPersistent* {
        if (table)
            table->SetActive(!active);
        else if (field)
            field->SetActive(!active);
        else if (condition)
            condition->SetActive(!active);
        else if (param)
            param->SetActive(!active);
        else
            return nullptr;
        return item;
    });
}

bool TatQueryEditor::Delete(const TQueryHandle& handle) {
    auto* item = dynamic_cast<ts::TCollectionItem*>(Resolve(handle));
    if (!item || !item->Collection() || item == &Definition())
        return false;
    const bool param = dynamic_cast<TatParamDef*>(item) != nullptr;
    ts::TCollectionBase* collection = item->Collection();
    return Execute(QStringLiteral("Delete %1").arg(ItemActionName(item)), [&] {
        if (param)
            host_.FreeParamEditors();
        collection->Delete(item->Index());
        if (param)
            host_.CreateParamEditors();
        return static_cast<ts::TPersistent*>(collection);
    });
}

ts::TPersistent* TatQueryEditor::Move(const TQueryHandle& handle, const TQueryHandle& ontoHandle) {
    auto* item = dynamic_cast<ts::TCollectionItem*>(Resolve(handle));
    const auto* onto = dynamic_cast<const ts::TCollectionItem*>(Resolve(ontoHandle));
    if (!item || !onto || item == onto || !item->Collection() ||
        item->Collection() != onto->Collection())
        return nullptr;
    return Execute(QStringLiteral("Move %1").arg(ItemActionName(item)), [&] {
        item->SetIndex(onto->Index());
        return item;
    });
}

bool TatQueryEditor::Restore(bool undo) {
    if (InAction())
        return false;
    host_.FreeParamEditors();
    const bool done = undo ? history_.Undo(Definition()) : history_.Redo(Definition());
    host_.CreateParamEditors();
    if (done && OnChanged)
        OnChanged(nullptr);
    return done;
}

bool TatQueryEditor::Undo() { return Restore(true); }

bool TatQueryEditor::Redo() { return Restore(false); }

namespace {

// Visits the field comparisons among `conditions`, groups included, in order.
void VisitFieldCompares(const TatSQLConditions& conditions,
                        const std::function<void(const TatSQLCondition&)>& visit) {
    for (const TatSQLCondition& c : conditions) {
        if (c.ConditionType() == ctSubConditions)
            VisitFieldCompares(c.SubConditions(), visit);
        else if (c.ConditionType() == ctFieldCompare)
            visit(c);
    }
}

} // namespace

bool TatQueryEditor::CompleteModel() {
    TatMetaSQL& model = Model();
    // Both run on every apply: a join left unresolved for one apply would lose its table's
    // link and give the rows of a cross join.
    const bool grouped = host_.AutoGrouping() && model.UpdateGroupFields();
    const bool resolved = ResolveJoinTables();
    return grouped || resolved;
}

bool TatQueryEditor::ResolveJoinTables() {
    TatMetaSQL& model = Model();
    bool resolved = false;
    for (TatSQLJoin& join : model.TableJoins()) {
        if (join.ForeignTableAlias().isEmpty() || !join.PrimaryTableAlias().isEmpty())
            continue;
        const QString foreign = join.ForeignTableAlias();
        const auto link = [&](const QString& other) {
            if (!join.PrimaryTableAlias().isEmpty())
                throw EMetaSQLException(
                    QStringLiteral("Capability not supported on join conditions linking table "
                                   "\"%1\" to \"%2\"")
                        .arg(foreign, other));
            join.SetPrimaryTableAlias(other);
            resolved = true;
        };
        VisitFieldCompares(join.JoinConditions(), [&](const TatSQLCondition& c) {
            const TatSqlField* left = model.SQLFields().FindField(c.FieldAlias());
            const TatSqlField* right = model.SQLFields().FindField(c.Value().toString());
            if (!left || !right)
                return;
            if (ts::SameText(left->TableAlias(), foreign))
                link(right->TableAlias());
            else if (ts::SameText(right->TableAlias(), foreign))
                link(left->TableAlias());
        });
    }
    return resolved;
}

void TatQueryEditor::AddTableFields(TatSqlTable& table, const QString& oldName,
                                    const QString& newName) {
    const QString alias = table.TableAlias();
    if (ts::SameText(oldName, newName) || alias.isEmpty())
        return;
    TatMetaSQL& model = Model();
    for (const TatSqlField& field : model.SQLFields()) {
        if (field.ExpressionType() == etStandard && ts::SameText(field.StoredTableAlias(), alias))
            return;
    }
    const ts::TStrings names = host_.TableFieldNames(model, alias);
    for (int i = 0; i < names.Count(); ++i) {
        const QString name = host_.PrettyText(names.Strings(i));
        TatSqlField& field = model.SQLFields().Add();
        field.SetTableAlias(alias);
        field.SetFieldName(name);
        field.SetUniqueFieldAlias(name);
        field.SetDataType(static_cast<ts::TFieldType>(names.Objects(i)));
        field.SetDisplayLabel(field.FieldAlias());
        field.SetActive(false);
    }
}

QString ItemActionName(const ts::TPersistent* item) {
    if (const auto* table = dynamic_cast<const TatSqlTable*>(item))
        return QStringLiteral("table %1").arg(table->TableName()).trimmed();
    if (const auto* field = dynamic_cast<const TatSqlField*>(item))
        return QStringLiteral("field %1").arg(field->DisplayLabel()).trimmed();
    if (const auto* group = dynamic_cast<const TatSQLGroupField*>(item))
        return QStringLiteral("group field %1").arg(group->FieldAlias()).trimmed();
    if (const auto* order = dynamic_cast<const TatSQLOrderField*>(item))
        return QStringLiteral("order field %1").arg(order->FieldAlias()).trimmed();
    if (dynamic_cast<const TatSQLCondition*>(item))
        return QStringLiteral("condition");
    if (const auto* param = dynamic_cast<const TatParamDef*>(item))
        return QStringLiteral("editor %1").arg(param->Caption()).trimmed();
    if (const auto* listItem = dynamic_cast<const TatParamListItem*>(item))
        return QStringLiteral("list item %1").arg(listItem->Text()).trimmed();
    if (dynamic_cast<const TatParamValue*>(item))
        return QStringLiteral("parameter assignment");
    return QStringLiteral("item");
}
