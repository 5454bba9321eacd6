#pragma once

struct sqlite3;

namespace ts {

// The name of Access's text order in the work database, for text columns.
inline constexpr char kAccessTextCollation[] = "ACCESSTEXT";

// Registers Access's text order on `db`, also as its default collation, so that columns and
// computed expressions compare as Access does (=, <, IN, GROUP BY, DISTINCT, MIN/MAX; ORDER BY
// on columns):
// without regard to case, accented letters next to their base letter, the same on every machine
// whatever its locale (the root collation at secondary strength). Throws EDatabaseError when
// the collation cannot be made.
void UseAccessTextOrder(sqlite3* db);

} // namespace ts
