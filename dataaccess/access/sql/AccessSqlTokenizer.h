#pragma once

#include <QList>
#include <QString>

namespace ts {

struct SqlToken {
    enum Kind { Space, Comment, String, QuotedString, Bracketed, DateLiteral, Number, Word, Symbol };
    Kind kind;
    QString text; // the token as written

    bool Is(Kind k, QStringView word) const; // kind and text, the text without regard to case
};

// Splits Access SQL into tokens; joining their texts gives the input back. An unclosed string,
// name or date literal throws EDatabaseError naming where it starts.
QList<SqlToken> TokenizeAccessSql(const QString& sql);

// The name a bracketed token stands for; "]]" inside stands for "]".
QString BracketedName(QStringView token);

// Reading and making token lists, for the translation.
using SqlTokens = QList<SqlToken>;
inline SqlToken SqlWord(const QString& text) { return {SqlToken::Word, text}; }
inline SqlToken SqlSymbol(const QString& text) { return {SqlToken::Symbol, text}; }
bool IsSym(const SqlToken& t, QStringView s);
bool Skippable(const SqlToken& t); // spaces and comments
// The first solid token at or after `i` (the end when none), at or before `i` (-1 when none).
qsizetype NextSolid(const SqlTokens& tokens, qsizetype i);
qsizetype PreviousSolid(const SqlTokens& tokens, qsizetype i);
// The index of the token closing the group that is open at `i` (the end when unclosed); with
// `member`, a UNION at the group's level ends it too, and so does ORDER after `orderEnds`.
qsizetype ScopeEnd(const SqlTokens& tokens, qsizetype i, bool member = false, bool orderEnds = false);
// The index of the first word `word` at the depth of `from` in [from, to); -1 when there is none.
qsizetype WordAtDepthZero(const SqlTokens& tokens, qsizetype from, qsizetype to, QStringView word);
// The ranges of the comma-separated items in [from, to), spaces around them left out.
QList<std::pair<qsizetype, qsizetype>> CommaItems(const SqlTokens& tokens, qsizetype from, qsizetype to);

} // namespace ts
