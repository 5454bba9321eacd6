#pragma once

#include "QueryTreeOptions.h"
#include "atMetaSQL.h"

class TSchemaNames;

// The choices of the menu link `href` in the row of `item` under the row of `container`, in the
// tree of `model`; empty when the link offers none.
QStringList LinkChoices(const QString& href, const ts::TPersistent* item,
                        const ts::TPersistent* container, const TatMetaSQL& model,
                        TSchemaNames& schema, const TQueryTreeOptions& options);
