#include "AccessSqlTranslator.h"

#include "AccessDateText.h"
#include "AccessSqlTokenizer.h"
#include "Exception.h"
#include "SqliteDatabase.h"
#include "TextCompare.h"

namespace ts {
namespace {

using Tokens = QList<SqlToken>;

SqlToken Word(const QString& text) { return {SqlToken::Word, text}; }
SqlToken Sym(const QString& text) { return {SqlToken::Symbol, text}; }

QString SingleQuoted(QStringView text) {
    QString quoted = text.toString();
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Literal-level rewrites, one token at a time.
SqlToken TranslateToken(const SqlToken& t) {
    switch (t.kind) {
    case SqlToken::Bracketed:
        return {SqlToken::Bracketed, QuoteIdentifier(t.text.mid(1, t.text.size() - 2))};
    case SqlToken::QuotedString: {
        QString text = t.text.mid(1, t.text.size() - 2);
        text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return {SqlToken::String, SingleQuoted(text)};
    }
    case SqlToken::DateLiteral: {
        const QStringView inner = QStringView(t.text).mid(1, t.text.size() - 2);
        const auto value = ParseAccessDate(inner);
        if (!value)
            throw EDatabaseError(
                QStringLiteral("Syntax error in date in query expression '%1'.").arg(t.text));
        return {SqlToken::String, SingleQuoted(ToIsoText(*value))};
    }
    case SqlToken::Word:
        if (t.Is(SqlToken::Word, u"True") || t.Is(SqlToken::Word, u"Yes"))
            return {SqlToken::Number, QStringLiteral("1")};
        if (t.Is(SqlToken::Word, u"False") || t.Is(SqlToken::Word, u"No"))
            return {SqlToken::Number, QStringLiteral("0")};
        if (t.Is(SqlToken::Word, u"Mod"))
            return Sym(QStringLiteral("%"));
        return t;
    default:
        return t;
    }
}

bool IsSym(const SqlToken& t, QStringView s) { return t.kind == SqlToken::Symbol && t.text == s; }

bool Skippable(const SqlToken& t) { return t.kind == SqlToken::Space || t.kind == SqlToken::Comment; }

qsizetype NextSolid(const Tokens& tokens, qsizetype i) {
    while (i < tokens.size() && Skippable(tokens[i]))
        ++i;
    return i;
}

qsizetype PreviousSolid(const Tokens& tokens, qsizetype i) {
    while (i >= 0 && Skippable(tokens[i]))
        --i;
    return i;
}

// The index of the token closing the group that is open at `i` (the end when unclosed); with
// `member`, a UNION at the group's level ends it too, and so does ORDER after `orderEnds`.
qsizetype ScopeEnd(const Tokens& tokens, qsizetype i, bool member = false, bool orderEnds = false) {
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

// The tokens' texts; a blank keeps two minus signs from reading as a SQLite comment.
QString Join(const Tokens& tokens, qsizetype from, qsizetype to) {
    QString text;
    for (qsizetype i = from; i < to; ++i) {
        if (text.endsWith(u'-') && tokens[i].text.startsWith(u'-'))
            text += u' ';
        text += tokens[i].text;
    }
    return text;
}

bool FollowsUnion(const Tokens& tokens, qsizetype select) {
    qsizetype before = PreviousSolid(tokens, select - 1);
    if (before >= 0 && tokens[before].Is(SqlToken::Word, u"ALL"))
        before = PreviousSolid(tokens, before - 1);
    return before >= 0 && tokens[before].Is(SqlToken::Word, u"UNION");
}

Tokens Spaced(const QString& word) {
    return {{SqlToken::Space, QStringLiteral(" ")}, Word(word)};
}

// The index of the first word `word` at the depth of `from` in [from, to); -1 when there is none.
qsizetype WordAtDepthZero(const Tokens& tokens, qsizetype from, qsizetype to, QStringView word) {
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

// The ranges of the comma-separated items in [from, to), spaces around them left out.
QList<std::pair<qsizetype, qsizetype>> Items(const Tokens& tokens, qsizetype from, qsizetype to) {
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

QString NameOf(const SqlToken& t) {
    if (t.kind == SqlToken::Bracketed && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t.kind == SqlToken::Word ? t.text : QString();
}

// The expression an ORDER BY key stands for in the FROM clause's scope: a position or an alias
// of the select list becomes the item's expression.
Tokens KeyExpression(const Tokens& tokens, std::pair<qsizetype, qsizetype> key,
                     const QList<std::pair<qsizetype, qsizetype>>& selected) {
    const Tokens written = tokens.mid(key.first, key.second - key.first);
    if (key.second - key.first != 1)
        return written;
    const SqlToken& t = tokens[key.first];
    bool isNumber = false;
    const int position = t.kind == SqlToken::Number ? t.text.toInt(&isNumber) : 0;
    if (isNumber && position >= 1 && position <= selected.size()) {
        const auto [from, to] = selected[position - 1];
        const qsizetype as = WordAtDepthZero(tokens, from, to, u"AS");
        return tokens.mid(from, (as < 0 ? to : PreviousSolid(tokens, as - 1) + 1) - from);
    }
    const QString name = NameOf(t);
    for (const auto& [from, to] : selected) {
        const qsizetype as = WordAtDepthZero(tokens, from, to, u"AS");
        if (!name.isEmpty() && as >= 0 && to - 1 == NextSolid(tokens, as + 1) && SameText(NameOf(tokens[to - 1]), name))
            return tokens.mid(from, PreviousSolid(tokens, as - 1) + 1 - from);
    }
    return written;
}

// How many rows TOP keeps of the SELECT at `select` ordered by the keys after `order`: the rows
// whose rank is within `count`, so that rows tied with the last one come too. Empty when the
// SELECT has no FROM clause to rank in.
Tokens CountWithTies(const Tokens& tokens, qsizetype select, qsizetype order, qsizetype end, const Tokens& count) {
    const qsizetype from = WordAtDepthZero(tokens, select + 1, order, u"FROM");
    if (from < 0)
        return {};
    qsizetype listStart = NextSolid(tokens, select + 1);
    if (tokens[listStart].Is(SqlToken::Word, u"DISTINCT") || tokens[listStart].Is(SqlToken::Word, u"ALL"))
        listStart = NextSolid(tokens, listStart + 1);
    const auto selected = Items(tokens, listStart, from);
    Tokens keyColumns, ranking;
    int k = 0;
    for (auto key : Items(tokens, NextSolid(tokens, order + 1) + 1, end)) {
        QString direction;
        const qsizetype last = key.second - 1;
        if (last > key.first && (tokens[last].Is(SqlToken::Word, u"DESC") || tokens[last].Is(SqlToken::Word, u"ASC"))) {
            direction = u' ' + tokens[last].text;
            key.second = PreviousSolid(tokens, last - 1) + 1;
        }
        Tokens collate; // the column takes it into the ranking
        const qsizetype collateAt = PreviousSolid(tokens, PreviousSolid(tokens, key.second - 1) - 1);
        if (collateAt > key.first && tokens[collateAt].Is(SqlToken::Word, u"COLLATE")) {
            collate = Tokens{Sym(QStringLiteral(" "))} + tokens.mid(collateAt, key.second - collateAt);
            key.second = PreviousSolid(tokens, collateAt - 1) + 1;
        }
        const QString column = QStringLiteral("ts_key%1").arg(++k);
        keyColumns += Tokens{Sym(QStringLiteral(", "))} + KeyExpression(tokens, key, selected) + collate +
                      Tokens{Word(QStringLiteral(" AS ") + column)};
        ranking += Tokens{Word((k > 1 ? QStringLiteral(", ") : QString()) + column + direction)};
    }
    const qsizetype listEnd = PreviousSolid(tokens, from - 1) + 1;
    return Tokens{Word(QStringLiteral("(SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY "))} + ranking +
           Tokens{Word(QStringLiteral(") AS ts_rank FROM ("))} + tokens.mid(select, listEnd - select) +
           keyColumns + tokens.mid(listEnd, PreviousSolid(tokens, order - 1) + 1 - listEnd) +
           Tokens{Word(QStringLiteral(")) WHERE ts_rank <= "))} + count + Tokens{Word(QStringLiteral(")"))};
}

// SELECT [ALL|DISTINCT|DISTINCTROW] TOP n [PERCENT] ... becomes ... LIMIT n at the end of that
// SELECT's scope; a percentage is taken of the row count, rounded up. With an ORDER BY of its
// own the limit takes the rows tied with the last one too. A member of a UNION takes its limit
// inside a subquery of its own. Inner SELECTs go first, so a percentage's count reads their
// limits already rewritten.
void RewriteTop(Tokens& tokens) {
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (!tokens[i].Is(SqlToken::Word, u"SELECT"))
            continue;
        qsizetype top = NextSolid(tokens, i + 1);
        if (top < tokens.size() && (tokens[top].Is(SqlToken::Word, u"DISTINCT") ||
                                    tokens[top].Is(SqlToken::Word, u"ALL")))
            top = NextSolid(tokens, top + 1);
        if (top >= tokens.size() || !tokens[top].Is(SqlToken::Word, u"TOP"))
            continue;
        const qsizetype count = NextSolid(tokens, top + 1);
        if (count >= tokens.size() || tokens[count].kind != SqlToken::Number)
            continue;
        const QString n = tokens[count].text;
        qsizetype last = count;
        const qsizetype percent = NextSolid(tokens, count + 1);
        const bool isPercent = percent < tokens.size() && tokens[percent].Is(SqlToken::Word, u"PERCENT");
        if (isPercent)
            last = percent;
        tokens.remove(top, last - top + 1);
        const bool lastMember = FollowsUnion(tokens, i);
        qsizetype end = ScopeEnd(tokens, i + 1, true, lastMember);
        const bool member = lastMember || (end < tokens.size() && tokens[end].Is(SqlToken::Word, u"UNION"));
        if (!member)
            end = ScopeEnd(tokens, i + 1);
        while (end > i && Skippable(tokens[end - 1]))
            --end;
        Tokens limit{Word(n)};
        if (isPercent)
            limit = Tokens{Word(QStringLiteral("(SELECT CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) "
                                               "FROM (SELECT COUNT(*) * %1 / 100.0 AS c FROM (").arg(n))} +
                    tokens.mid(i, end - i) + Tokens{Word(QStringLiteral(")))"))};
        const qsizetype order = WordAtDepthZero(tokens, i + 1, end, u"ORDER");
        if (order >= 0) {
            const Tokens ranked = CountWithTies(tokens, i, order, end, limit);
            if (!ranked.isEmpty())
                limit = ranked;
        }
        limit = Spaced(QStringLiteral("LIMIT")) + Tokens{Sym(QStringLiteral(" "))} + limit;
        if (member)
            limit.append(Word(QStringLiteral(")")));
        for (qsizetype k = 0; k < limit.size(); ++k)
            tokens.insert(end + k, limit[k]);
        if (member)
            tokens.insert(i, Word(QStringLiteral("SELECT * FROM (")));
    }
}

// Adds COLLATE `collation` to each ORDER BY key: SQLite sorts computed text by its bytes
// whatever the default collation, and a collation changes nothing for numbers.
void CollateOrderKeys(Tokens& tokens, const QString& collation) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].Is(SqlToken::Word, u"ORDER"))
            continue;
        const qsizetype by = NextSolid(tokens, i + 1);
        if (by >= tokens.size() || !tokens[by].Is(SqlToken::Word, u"BY"))
            continue;
        qsizetype end = by + 1;
        for (int depth = 0; end < tokens.size(); ++end) {
            const SqlToken& t = tokens[end];
            if (IsSym(t, u"("))
                ++depth;
            else if ((IsSym(t, u")") && depth-- == 0) ||
                     (depth == 0 && (IsSym(t, u";") || t.Is(SqlToken::Word, u"UNION"))))
                break;
        }
        const auto keys = Items(tokens, by + 1, end);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            if (WordAtDepthZero(tokens, key->first, key->second, u"COLLATE") >= 0)
                continue;
            qsizetype at = key->second;
            const SqlToken& last = tokens[at - 1];
            if (at - 1 > key->first && (last.Is(SqlToken::Word, u"DESC") || last.Is(SqlToken::Word, u"ASC")))
                at = PreviousSolid(tokens, at - 2) + 1;
            const Tokens collate = Spaced(QStringLiteral("COLLATE")) + Spaced(collation);
            for (qsizetype k = 0; k < collate.size(); ++k)
                tokens.insert(at + k, collate[k]);
        }
    }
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
qsizetype OperandStart(const Tokens& tokens, qsizetype i) {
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
qsizetype OperandEnd(const Tokens& tokens, qsizetype i) {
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
void RewriteConcatenation(Tokens& tokens) {
    for (;;) {
        const auto amp = std::find_if(tokens.begin(), tokens.end(),
                                      [](const SqlToken& t) { return IsSym(t, u"&"); });
        if (amp == tokens.end())
            return;
        const qsizetype first = amp - tokens.begin();
        const qsizetype start = OperandStart(tokens, first);
        Tokens call{Word(QStringLiteral("ts_concat")), Sym(QStringLiteral("("))};
        qsizetype leftEnd = first;
        while (leftEnd > start && Skippable(tokens[leftEnd - 1]))
            --leftEnd;
        call.append(tokens.mid(start, leftEnd - start));
        qsizetype at = first;
        while (at < tokens.size() && IsSym(tokens[at], u"&")) {
            const qsizetype from = NextSolid(tokens, at + 1);
            const qsizetype end = OperandEnd(tokens, from);
            call.append(Sym(QStringLiteral(", ")));
            call.append(tokens.mid(from, end - from));
            at = NextSolid(tokens, end);
            if (at >= tokens.size() || !IsSym(tokens[at], u"&")) {
                at = end;
                break;
            }
        }
        call.append(Sym(QStringLiteral(")")));
        tokens.remove(start, at - start);
        for (qsizetype k = 0; k < call.size(); ++k)
            tokens.insert(start + k, call[k]);
    }
}

} // namespace

QString TranslateAccessSql(const QString& sql, const QString& textCollation) {
    Tokens tokens;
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
    return Join(tokens, 0, tokens.size());
}

} // namespace ts
