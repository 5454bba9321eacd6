#include "access/sql/AccessSqlTokenizer.h"

#include "Exception.h"
#include "TextCompare.h"

namespace ts {
namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// "row R character C" of a position, both 1-based.
QString PlaceOf(const QString& s, qsizetype at) {
    const qsizetype lineStart = s.lastIndexOf(u'\n', at - 1) + 1;
    return QStringLiteral("row %1 character %2").arg(s.left(at).count(u'\n') + 1).arg(at - lineStart + 1);
}

// The end of a literal opened at `from` and closed by `close`; a doubled closing character
// stands for itself when `doubled` says so. An unclosed literal is a syntax error.
qsizetype LiteralEnd(const QString& s, qsizetype from, QChar close, bool doubled) {
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (doubled && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw EDatabaseError(QStringLiteral("Syntax error: the %1 that starts at %2 is not closed by %3.")
                             .arg(s[from], PlaceOf(s, from), close));
}

} // namespace

bool SqlToken::Is(Kind k, QStringView word) const {
    return kind == k && SameText(text, word);
}

QList<SqlToken> TokenizeAccessSql(const QString& s) {
    QList<SqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto add = [&](SqlToken::Kind kind, qsizetype end) {
        tokens.append({kind, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace())
                ++j;
            add(SqlToken::Space, j);
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = s.indexOf(QStringLiteral("*/"), i + 2);
            add(SqlToken::Comment, close < 0 ? n : close + 2);
        } else if (c == u'\'') {
            add(SqlToken::String, LiteralEnd(s, i, u'\'', true));
        } else if (c == u'"') {
            add(SqlToken::QuotedString, LiteralEnd(s, i, u'"', true));
        } else if (c == u'[') {
            add(SqlToken::Bracketed, LiteralEnd(s, i, u']', true));
        } else if (c == u'#') {
            add(SqlToken::DateLiteral, LiteralEnd(s, i, u'#', false));
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            add(SqlToken::Number, j);
        } else if (IsWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsWordChar(s[j]))
                ++j;
            add(SqlToken::Word, j);
        } else {
            static const QString pairs[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                            QStringLiteral(">="), QStringLiteral("!="),
                                            QStringLiteral("||")};
            qsizetype len = 1;
            for (const QString& p : pairs)
                if (s.mid(i, 2) == p)
                    len = 2;
            add(SqlToken::Symbol, i + len);
        }
    }
    return tokens;
}

QString BracketedName(QStringView token) {
    return token.mid(1, token.size() - 2).toString().replace(QStringLiteral("]]"), QStringLiteral("]"));
}

bool IsSym(const SqlToken& t, QStringView s) { return t.kind == SqlToken::Symbol && t.text == s; }

bool Skippable(const SqlToken& t) { return t.kind == SqlToken::Space || t.kind == SqlToken::Comment; }

qsizetype NextSolid(const SqlTokens& tokens, qsizetype i) {
    while (i < tokens.size() && Skippable(tokens[i]))
        ++i;
    return i;
}

qsizetype PreviousSolid(const SqlTokens& tokens, qsizetype i) {
    while (i >= 0 && Skippable(tokens[i]))
        --i;
    return i;
}

qsizetype ScopeEnd(const SqlTokens& tokens, qsizetype i, bool member, bool orderEnds) {
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        if (depth == 0 && member &&
            (t.Is(SqlToken::Word, u"UNION") || (orderEnds && t.Is(SqlToken::Word, u"ORDER"))))
            return i;
        if (t.kind != SqlToken::Symbol)
            continue;
        if (t.text == u"(")
            ++depth;
        else if (t.text == u")" && depth-- == 0)
            return i;
        else if (t.text == u";" && depth == 0)
            return i;
    }
    return tokens.size();
}

qsizetype WordAtDepthZero(const SqlTokens& tokens, qsizetype from, qsizetype to, QStringView word) {
    int depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (IsSym(tokens[i], u"("))
            ++depth;
        else if (IsSym(tokens[i], u")"))
            --depth;
        else if (depth == 0 && tokens[i].Is(SqlToken::Word, word))
            return i;
    }
    return -1;
}

QList<std::pair<qsizetype, qsizetype>> CommaItems(const SqlTokens& tokens, qsizetype from, qsizetype to) {
    QList<std::pair<qsizetype, qsizetype>> items;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i <= to; ++i) {
        if (i == to || (depth == 0 && IsSym(tokens[i], u","))) {
            qsizetype first = NextSolid(tokens, start), last = PreviousSolid(tokens, i - 1);
            if (first <= last)
                items.append({first, last + 1});
            start = i + 1;
        } else if (IsSym(tokens[i], u"(")) {
            ++depth;
        } else if (IsSym(tokens[i], u")")) {
            --depth;
        }
    }
    return items;
}

} // namespace ts
