#pragma once

#include "access/sql/AccessSqlTokenizer.h"

namespace ts {

// SELECT [ALL|DISTINCT|DISTINCTROW] TOP n [PERCENT] ... becomes ... LIMIT n at the end of that
// SELECT's scope; a percentage is taken of the row count, rounded up. With an ORDER BY of its
// own the limit takes the rows tied with the last one too; a subquery in an expression, which
// may refer to the outer query, keeps them by their rank instead of a limit. A member of a UNION
// takes its limit inside a subquery of its own.
void RewriteTop(SqlTokens& tokens);
// Adds COLLATE `collation` to each ORDER BY key that has no collation of its own.
void CollateOrderKeys(SqlTokens& tokens, const QString& collation);
// Adds COLLATE `collation` to the left operand of each comparison (=, <>, <, <=, >, >=, [NOT] IN,
// [NOT] BETWEEN) of a query.
void CollateComparisons(SqlTokens& tokens, const QString& collation);

} // namespace ts
