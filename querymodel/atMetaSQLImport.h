#pragma once

#include <QString>

#include <utility>

class TatMetaSQL;

// Reads a SELECT statement into the model: tables and joins, data fields, conditions, grouping
// and ordering. Raises "Syntax error at row %d character %d" when the text does not parse (the
// model is then unchanged) and "'%s' is not a %s node" for a statement other than SELECT. An
// empty text, or one of blanks and comments, changes nothing.
void ImportSQL(const QString& sql, TatMetaSQL& metaSQL);

// The text inside a leading '"' or '[' and a trailing '"' or ']'; other texts as they are.
QString Unquote(const QString& s);

// The parts before and after the first occurrence of `separator` (ignoring ASCII case); all of
// `s` and an empty text when it does not occur.
std::pair<QString, QString> SplitAt(const QString& s, const QString& separator);
