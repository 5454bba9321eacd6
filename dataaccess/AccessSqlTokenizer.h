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

} // namespace ts
