// Applying the current definition: completing its model and pushing it to the targets.
#include "atVisualQuery.h"

#include "connection/Query.h"
#include "QueryTreeNodes.h"
#include "TextCompare.h"
#include "atDatabase.h"
#include "atParamTreeView.h"

#include <QApplication>
#include <QScopeGuard>

void TatVisualQuery::ApplyChanges() {
    TatMetaSQL& model = *CurrentMetaSqlDef()->MetaSql();
    const bool changed = editor_->CompleteModel();
    if (changed)
        EditorChanged();
    if (changed && !loading_ && tree_) {
        // The rebuild opens only the selected row's ancestors: a section the user has open
        // stays open, so that the next click finds the rows where they were.
        const QTreeWidgetItem* selected = tree_->currentItem();
        const bool open = selected && selected->isExpanded();
        RebuildTree(NodeObject(*editor_, selected));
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
    ApplyDatasetSQL(targetDataset_, Database(), sql);
    if (!query)
        return;
    if (autoQueryOpen_)
        query->Open();
    CurrentMetaSqlDef()->MetaSql()->ApplyDisplayLabels(*query);
}
