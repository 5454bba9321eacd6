#pragma once

#include "AccessSqlTokenizer.h"

namespace ts {

// SELECT [ALL|DISTINCT|DISTINCTROW] TOP n [PERCENT] ... becomes ... LIMIT n at the end of that
// SELECT's scope; a percentage is taken of the row count, rounded up. With an ORDER BY of its
// own the limit takes the rows tied with the last one too. A member of a UNION takes its limit
// inside a subquery of its own.
void RewriteTop(SqlTokens& tokens);
// Adds COLLATE `collation` to each ORDER BY key that has no collation of its own.
void CollateOrderKeys(SqlTokens& tokens, const QString& collation);

} // namespace ts
