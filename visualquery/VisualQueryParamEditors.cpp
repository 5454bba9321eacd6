// The row of parameter editors under the tree.
#include "atVisualQuery.h"

void TatVisualQuery::LayoutParamEditors() {
    paramPanel_->resize(paramPanel_->width(), 0); // TODO(params): editors of the definition
}
