#pragma once

#include <QString>

namespace ts {

// A SELECT of about 20 KB: a select list of `fields` columns and aggregates over five joined
// tables, `conditions` WHERE conditions in AND/OR groups, GROUP BY and ORDER BY.
QString LargeSelect(int fields, int conditions);

// A SELECT whose WHERE condition has an arithmetic expression nested `depth` parentheses deep.
QString NestedSelect(int depth);

} // namespace ts
