// Applying the current definition: completing its model and pushing it to the targets.
#include "atVisualQuery.h"

#include "MetaSQLException.h"
#include "Query.h"
#include "TextCompare.h"
#include "atDatabase.h"
#include "atParamTreeView.h"

#include <QApplication>
#include <QScopeGuard>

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

bool TatVisualQuery::ResolveJoinTables() {
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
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

void TatVisualQuery::ApplyChanges() {
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    // Both run on every apply: a join left unresolved for one apply would lose its table's
    // link and give the rows of a cross join.
    const bool grouped = autoGrouping_ && model.UpdateGroupFields();
    const bool resolved = ResolveJoinTables();
    const bool changed = grouped || resolved;
    if (changed && !loading_ && tree_) {
        // The rebuild opens only the selected row's ancestors: a section the user has open
        // stays open, so that the next click finds the rows where they were.
        const QTreeWidgetItem* selected = tree_->currentItem();
        const bool open = selected && selected->isExpanded();
        RebuildTree(NodeObject(selected));
        if (open && tree_->currentItem())
            tree_->currentItem()->setExpanded(true);
        UpdateLayout();
    }
    if (loading_)
        return;
    ApplyParamEditors();
    if (targetMetaSQL_)
        targetMetaSQL_->Assign(model);
    if (onMetaSqlChange_)
        onMetaSqlChange_.handler(&model);
    if (targetDataset_)
        ApplyToDataset(model.SQL());
}

void TatVisualQuery::ApplyToDataset(const QString& sql) {
    auto* query = qobject_cast<ts::Query*>(targetDataset_.data());
    if (sql.isEmpty()) {
        if (query)
            query->Close();
        return;
    }
    const bool holdControls = query && ShowingWithWindow();
    if (holdControls)
        query->DisableControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([&] {
        if (holdControls && query)
            query->EnableControls();
        QApplication::restoreOverrideCursor();
    });
    if (query)
        query->Close();
    ApplyDatasetSQL(targetDataset_, database_, sql);
    if (!query)
        return;
    if (autoQueryOpen_)
        query->Open();
    CurrentMetaSqlDef()->MetaSql()->ApplyDisplayLabels(*query);
}
