// Building the query tree from the current definition.
#include "atVisualQuery.h"

#include "atParamTreeView.h"

void TatVisualQuery::RebuildTree(const ts::TPersistent* select) {
    (void)select; // TODO(tree): rows of the current definition
    if (!tree_)
        return;
    tree_->clear();
}
