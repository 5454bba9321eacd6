#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The one place for how SQL text spells names, text literals and parameter references.
namespace ts {

// Whether a name must be delimited to be read as one name: it is empty, starts with a digit or
// holds anything but ASCII letters, digits and "_". "*" never needs it.
bool NeedsDelimiters(QStringView name);
// `name` between `open` and `close`, each `close` inside doubled; unchanged when the dialect has
// no delimiters.
QString Delimited(QStringView name, QStringView open, QStringView close);
// The name as a SQLite identifier, always delimited.
QString QuoteSqliteName(QStringView name);
// The name as an Access identifier, always bracketed; the tokenizer reads "]]" back as "]".
QString QuoteAccessName(QStringView name);

// Text as an SQL string literal: in single quotes, a quote inside doubled.
QString QuoteTextLiteral(QStringView text);

// A parameter reference ":name" in SQL text: [start, end) covers the colon and the name.
struct ParamReference {
    qsizetype start = 0;
    qsizetype end = 0;
    QString name;
};
// Whether `c` belongs to a parameter name: a letter, a digit or "_".
bool IsParamNameChar(QChar c);
// Every ":name" of `text` outside quoted text ('...' and "...", each closed by its own kind,
// doubled quotes inside) and outside #...# literals, in order; "::" is no reference. The name
// runs as far as name characters go.
QList<ParamReference> FindParamReferences(QStringView text);

} // namespace ts
