// The widget's query tree: its rows rebuilt from the current definition, and its pick lists.
#include "atVisualQuery.h"

#include "Interaction.h"
#include "QueryPickLists.h"
#include "QuerySentences.h"
#include "QueryTreeNodes.h"
#include "QueryTreeRows.h"
#include "atParamTreeView.h"

#include <QScopedValueRollback>
#include <QTreeWidgetItemIterator>

TQueryTreeOptions TatVisualQuery::TreeOptions() const {
    TQueryTreeOptions options;
    options.sections = options_;
    options.showQueryTitle = showQueryTitle_;
    options.editQueryTitle = editQueryTitle_;
    options.disablePrettyText = disablePrettyText_;
    options.typedNames = Database() == nullptr;
    return options;
}

QString TatVisualQuery::PrettyText(const QString& s) const {
    return ::PrettyText(s, TreeOptions());
}

ts::TStrings TatVisualQuery::TableFieldNames(const TatMetaSQL& model, const QString& tableAlias) {
    return schema_.TableFieldNames(model, tableAlias);
}

void TatVisualQuery::RebuildTree(const ts::TPersistent* select) {
    if (!tree_)
        return;
    ++rebuilds_;
    const TQueryHandle selected = select ? editor_->HandleOf(select) : TQueryHandle();
    {
        QScopedValueRollback guard(layoutGuard_, true);
        tree_->hide();
        tree_->LockRedraw();
        tree_->clear();
        WriteQueryTree(*tree_, *CurrentMetaSqlDef(), *editor_, TreeOptions());
        if (!selected.IsNull()) {
            for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
                if (NodeHandle(*it) != selected)
                    continue;
                for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                    p->setExpanded(true);
                tree_->setCurrentItem(*it);
                break;
            }
        }
        tree_->UnlockRedraw();
        tree_->show();
    }
    if (select && !tree_->hasFocus())
        tree_->setFocus();
}

void TatVisualQuery::FillLinkList(QTreeWidgetItem* node, const QString& href, QStringList& values,
                                  bool& doPopup) {
    const ts::TPersistent* item = NodeObject(*editor_, node);
    const ts::TPersistent* container = node ? NodeObject(*editor_, node->parent()) : nullptr;
    values =
        LinkChoices(href, item, container, *CurrentMetaSqlDef()->MetaSql(), schema_, TreeOptions());
    doPopup = !values.isEmpty();
    // An editor's name is one of the query's parameters: without any, the link says so.
    if (!doPopup && href == u"PNAM" && dynamic_cast<const TatParamDef*>(item))
        ts::DefaultInteraction().ShowInformation(
            QStringLiteral("The query has no parameter yet: add a condition that compares a "
                           "field to a parametric value, then choose its name here."));
    // Without a list the new item is made, or the list-query dialog opens, at once.
    if (!doPopup && (href == u"NEW" || href == u"QUERY"))
        LinkValueChanged(node, href, QString(), QString());
}
