#pragma once

#include "Exception.h"

#include <QString>

#include <utility>

class TatMetaSQL;

// A text the SQL grammar does not match, with the 1-based row and character where matching
// stopped. It is a general exception to every other handler.
class ESQLSyntaxError : public ts::Exception {
public:
    ESQLSyntaxError(int row, int character);
    int Row() const { return row_; }
    int Character() const { return character_; }

private:
    int row_;
    int character_;
};

// "Syntax error at row %d character %d".
QString SyntaxErrorMessage(int row, int character);

// Reads a SELECT statement into the model: tables and joins, data fields, conditions, grouping
// and ordering. Raises ESQLSyntaxError when the text does not parse (the model is then
// unchanged) and "'%s' is not a %s node" for a statement other than SELECT. An empty text, or
// one of blanks and comments, changes nothing.
void ImportSQL(const QString& sql, TatMetaSQL& metaSQL);

// Each part of a qualified name ("sales"."orders") without its delimiters: the text inside a
// leading '"' or '[' and a trailing '"' or ']'; other texts as they are.
QString Unquote(const QString& s);

// The parts before and after the first occurrence of `separator` (ignoring ASCII case); all of
// `s` and an empty text when it does not occur.
std::pair<QString, QString> SplitAt(const QString& s, const QString& separator);
