// A pick or an inline edit on a link of the query tree: the editor's action, then the rows.
#include "atVisualQuery.h"

#include "Interaction.h"
#include "ParHtmlMarkup.h"
#include "QueryTreeNodes.h"
#include "atParamTreeView.h"

#include <QScopedValueRollback>
#include <QTreeWidgetItem>

void TatVisualQuery::LinkValueChanged(QTreeWidgetItem* node, const QString& href,
                                      const QString& oldvalue, const QString& newvalue) {
    const QString value =
        newvalue.isEmpty() || newvalue == u"undefined" ? QString() : ts::DecodeEntities(newvalue);
    if (changeGuard_)
        return;
    QScopedValueRollback guard(changeGuard_, true);
    while (node && NodeHandle(node).IsNull() && node->parent())
        node = node->parent();
    const TQueryHandle item = NodeHandle(node);
    const TQueryHandle container = node ? NodeHandle(node->parent()) : TQueryHandle();
    const int rebuilds = rebuilds_;

    ts::TPersistent* changed = nullptr;
    if (href == u"NEW") {
        const TatQueryEditor::NewItem added = editor_->AddNewItem(container, value);
        changed = added.created;
        if (added.incomplete) {
            RebuildTree(added.incomplete);
            UpdateLayout();
            ts::DefaultInteraction().ShowInformation(
                QStringLiteral("You must complete the undefined item definition to add new one"));
        }
    } else if (href == u"QUERY") {
        if (auto* param = dynamic_cast<TatParamDef*>(editor_->Resolve(item)))
            changed = editor_->Execute(LinkActionName(href, param->Caption()),
                                       [&] { return EditListQuery(*param); });
    } else {
        changed = editor_->ChangeLink(item, href, value);
    }
    if (changed) {
        RebuildTree(changed);
        UpdateLayout();
    }
    if (OnTreeViewParamChanged) {
        // A rebuild replaced the rows: the selected one then carries the item.
        QTreeWidgetItem* row = rebuilds_ != rebuilds && tree_ ? tree_->currentItem() : node;
        OnTreeViewParamChanged(tree_, row, href, oldvalue, value, changed,
                               editor_->Resolve(container));
    }
    if (!TatQueryEditor::FindUndefinedItem(editor_->Resolve(container)))
        ScheduleApply();
}
