#pragma once

#include "QueryTreeOptions.h"

class TatMetaSqlDef;
class TatParamTreeView;
class TatQueryEditor;

// Adds the rows of `def` to `tree`: its title, its sections as the options show them, and under
// each query-list editor its query as plain text. Each row carries the handle of its item.
void WriteQueryTree(TatParamTreeView& tree, TatMetaSqlDef& def, const TatQueryEditor& editor,
                    const TQueryTreeOptions& options);
