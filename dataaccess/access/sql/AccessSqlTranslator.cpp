#include "access/sql/AccessSqlTranslator.h"

#include "access/sql/AccessDateText.h"
#include "access/sql/AccessSqlOrdering.h"
#include "access/sql/AccessSqlTokenizer.h"
#include "Exception.h"
#include "SqlQuoting.h"
#include "TextCompare.h"

namespace ts {
namespace {

// Literal-level rewrites, one token at a time.
SqlToken TranslateToken(const SqlToken& t) {
    switch (t.kind) {
    case SqlToken::Bracketed:
        return {SqlToken::Bracketed, QuoteSqliteName(BracketedName(t.text))};
    case SqlToken::QuotedString: {
        QString text = t.text.mid(1, t.text.size() - 2);
        text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return {SqlToken::String, QuoteTextLiteral(text)};
    }
    case SqlToken::DateLiteral: {
        const QStringView inner = QStringView(t.text).mid(1, t.text.size() - 2);
        const auto value = ParseAccessDate(inner);
        if (!value)
            throw EDatabaseError(
                QStringLiteral("Syntax error in date in query expression '%1'.").arg(t.text));
        return {SqlToken::String, QuoteTextLiteral(ToIsoText(*value))};
    }
    case SqlToken::Word:
        if (t.Is(SqlToken::Word, u"True") || t.Is(SqlToken::Word, u"Yes"))
            return {SqlToken::Number, QStringLiteral("1")};
        if (t.Is(SqlToken::Word, u"False") || t.Is(SqlToken::Word, u"No"))
            return {SqlToken::Number, QStringLiteral("0")};
        if (t.Is(SqlToken::Word, u"Mod"))
            return SqlSymbol(QStringLiteral("%"));
        return t;
    default:
        return t;
    }
}

// The tokens' texts; a blank keeps two minus signs from reading as a SQLite comment.
QString Join(const SqlTokens& tokens, qsizetype from, qsizetype to) {
    QString text;
    for (qsizetype i = from; i < to; ++i) {
        if (text.endsWith(u'-') && tokens[i].text.startsWith(u'-'))
            text += u' ';
        text += tokens[i].text;
    }
    return text;
}

bool IsOperandBoundary(const SqlToken& t) {
    static const char* keywords[] = {
        "AND", "OR", "NOT", "XOR", "EQV", "IMP", "LIKE", "IS", "BETWEEN", "IN", "SELECT",
        "FROM", "WHERE", "ON", "HAVING", "GROUP", "ORDER", "BY", "AS", "WHEN", "THEN", "ELSE",
        "CASE", "END", "UNION", "ALL", "DISTINCT", "SET", "VALUES", "INTO", "JOIN", "INNER",
        "OUTER", "LIMIT", "ASC", "DESC", "ESCAPE", "EXISTS"};
    if (t.kind == SqlToken::Symbol)
        return t.text == u"," || t.text == u"=" || t.text == u"<" || t.text == u">" ||
               t.text == u"<=" || t.text == u">=" || t.text == u"<>" || t.text == u"!=" ||
               t.text == u";";
    if (t.kind == SqlToken::Word)
        for (const char* k : keywords)
            if (SameText(t.text, QString::fromLatin1(k)))
                return true;
    return false;
}

// The first token of the operand that ends just before `i`.
qsizetype OperandStart(const SqlTokens& tokens, qsizetype i) {
    qsizetype start = i;
    for (qsizetype j = i - 1; j >= 0; --j) {
        const SqlToken& t = tokens[j];
        if (IsSym(t, u")")) {
            int depth = 0;
            for (; j >= 0; --j) {
                depth += IsSym(tokens[j], u")") ? 1 : IsSym(tokens[j], u"(") ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (j < 0)
                return start;
            start = j;
            continue;
        }
        if (IsSym(t, u"(") || IsSym(t, u"&") || IsOperandBoundary(t))
            break;
        if (!Skippable(t))
            start = j;
    }
    return start;
}

// The index just past the operand that starts at `i`.
qsizetype OperandEnd(const SqlTokens& tokens, qsizetype i) {
    qsizetype end = i;
    for (qsizetype j = i; j < tokens.size(); ++j) {
        const SqlToken& t = tokens[j];
        if (IsSym(t, u"(")) {
            const qsizetype close = ScopeEnd(tokens, j + 1);
            j = close;
            end = std::min(close + 1, tokens.size());
            continue;
        }
        if (IsSym(t, u")") || IsSym(t, u"&") || IsOperandBoundary(t))
            break;
        if (!Skippable(t))
            end = j + 1;
    }
    return end;
}

// a & b & c becomes ts_concat(a, b, c); nested chains are rewritten in later rounds.
void RewriteConcatenation(SqlTokens& tokens) {
    for (;;) {
        const auto amp = std::find_if(tokens.begin(), tokens.end(),
                                      [](const SqlToken& t) { return IsSym(t, u"&"); });
        if (amp == tokens.end())
            return;
        const qsizetype first = amp - tokens.begin();
        const qsizetype start = OperandStart(tokens, first);
        SqlTokens call{SqlWord(QStringLiteral("ts_concat")), SqlSymbol(QStringLiteral("("))};
        qsizetype leftEnd = first;
        while (leftEnd > start && Skippable(tokens[leftEnd - 1]))
            --leftEnd;
        call.append(tokens.mid(start, leftEnd - start));
        qsizetype at = first;
        while (at < tokens.size() && IsSym(tokens[at], u"&")) {
            const qsizetype from = NextSolid(tokens, at + 1);
            const qsizetype end = OperandEnd(tokens, from);
            call.append(SqlSymbol(QStringLiteral(", ")));
            call.append(tokens.mid(from, end - from));
            at = NextSolid(tokens, end);
            if (at >= tokens.size() || !IsSym(tokens[at], u"&")) {
                at = end;
                break;
            }
        }
        call.append(SqlSymbol(QStringLiteral(")")));
        tokens.remove(start, at - start);
        for (qsizetype k = 0; k < call.size(); ++k)
            tokens.insert(start + k, call[k]);
    }
}

} // namespace

QString TranslateAccessSql(const QString& sql, const QString& textCollation) {
    SqlTokens tokens;
    bool afterDot = false;
    for (const SqlToken& token : TokenizeAccessSql(sql)) {
        // DISTINCTROW drops rows whose whole underlying records repeat; records never do.
        if (token.Is(SqlToken::Word, u"DISTINCTROW") && !afterDot)
            continue;
        // A word after "." is a name, whatever it spells.
        tokens.append(afterDot && token.kind == SqlToken::Word ? token : TranslateToken(token));
        if (!Skippable(token))
            afterDot = IsSym(token, u".");
    }
    // Access functions whose names are SQLite keywords go by other names.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const qsizetype next = NextSolid(tokens, i + 1);
        if (next < tokens.size() && IsSym(tokens[next], u"(") &&
            (tokens[i].Is(SqlToken::Word, u"Left") || tokens[i].Is(SqlToken::Word, u"Right") ||
             tokens[i].Is(SqlToken::Word, u"IsNull")))
            tokens[i].text = QStringLiteral("ts_") + tokens[i].text;
    }
    if (!textCollation.isEmpty())
        CollateOrderKeys(tokens, textCollation);
    RewriteTop(tokens);
    RewriteConcatenation(tokens);
    if (!textCollation.isEmpty())
        CollateComparisons(tokens, textCollation);
    return Join(tokens, 0, tokens.size());
}

} // namespace ts
