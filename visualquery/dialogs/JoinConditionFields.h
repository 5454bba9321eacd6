#pragma once

#include <QString>

class TatMetaSQL;
class TatSQLConditions;

// A join condition is checked by reading it into a scratch model, whose data fields it names by
// their aliases there. These rewrite the references into aliases of the real query.

// The alias in `query` of the data field that `parsed` calls `alias`: the first data field of
// the same table, name, group function and expression kind (and text, for expressions), or a
// copy added under an alias no other field answers to. An alias that names no field of `parsed`
// is returned as it is.
QString FindOrAddField(const QString& alias, const TatMetaSQL& parsed, TatMetaSQL& query);

// Rewrites the field references of comparisons, descending into groups.
void MapJoinConditionFields(TatSQLConditions& conditions, const TatMetaSQL& parsed,
                            TatMetaSQL& query);
