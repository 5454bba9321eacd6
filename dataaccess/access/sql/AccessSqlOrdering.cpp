#include "access/sql/AccessSqlOrdering.h"

#include "TextCompare.h"

namespace ts {
namespace {

bool FollowsUnion(const SqlTokens& tokens, qsizetype select) {
    qsizetype before = PreviousSolid(tokens, select - 1);
    if (before >= 0 && tokens[before].Is(SqlToken::Word, u"ALL"))
        before = PreviousSolid(tokens, before - 1);
    return before >= 0 && tokens[before].Is(SqlToken::Word, u"UNION");
}

SqlTokens Spaced(const QString& word) {
    return {{SqlToken::Space, QStringLiteral(" ")}, SqlWord(word)};
}

QString NameOf(const SqlToken& t) {
    if (t.kind == SqlToken::Bracketed && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2)
            .replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t.kind == SqlToken::Word ? t.text : QString();
}

// The expression an ORDER BY key stands for in the FROM clause's scope: a position or an alias
// of the select list becomes the item's expression.
SqlTokens KeyExpression(const SqlTokens& tokens, std::pair<qsizetype, qsizetype> key,
                        const QList<std::pair<qsizetype, qsizetype>>& selected) {
    const SqlTokens written = tokens.mid(key.first, key.second - key.first);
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
        if (!name.isEmpty() && as >= 0 && to - 1 == NextSolid(tokens, as + 1) &&
            SameText(NameOf(tokens[to - 1]), name))
            return tokens.mid(from, PreviousSolid(tokens, as - 1) + 1 - from);
    }
    return written;
}

struct OrderKey {
    SqlTokens expression; // in the FROM clause's scope, with its COLLATE
    QString direction;    // " DESC", " ASC" or empty
};

// The keys of the ORDER BY at `order` of the SELECT at `select`, up to `end`.
QList<OrderKey> OrderKeys(const SqlTokens& tokens, qsizetype select, qsizetype from, qsizetype order,
                          qsizetype end) {
    qsizetype listStart = NextSolid(tokens, select + 1);
    if (tokens[listStart].Is(SqlToken::Word, u"DISTINCT") ||
        tokens[listStart].Is(SqlToken::Word, u"ALL"))
        listStart = NextSolid(tokens, listStart + 1);
    const auto selected = CommaItems(tokens, listStart, from);
    QList<OrderKey> keys;
    for (auto key : CommaItems(tokens, NextSolid(tokens, order + 1) + 1, end)) {
        QString direction;
        const qsizetype last = key.second - 1;
        if (last > key.first &&
            (tokens[last].Is(SqlToken::Word, u"DESC") || tokens[last].Is(SqlToken::Word, u"ASC"))) {
            direction = u' ' + tokens[last].text;
            key.second = PreviousSolid(tokens, last - 1) + 1;
        }
        SqlTokens collate;
        const qsizetype collateAt =
            PreviousSolid(tokens, PreviousSolid(tokens, key.second - 1) - 1);
        if (collateAt > key.first && tokens[collateAt].Is(SqlToken::Word, u"COLLATE")) {
            collate = SqlTokens{SqlSymbol(QStringLiteral(" "))} +
                      tokens.mid(collateAt, key.second - collateAt);
            key.second = PreviousSolid(tokens, collateAt - 1) + 1;
        }
        keys.append({KeyExpression(tokens, key, selected) + collate, direction});
    }
    return keys;
}

// How many rows TOP keeps of the SELECT at `select` ordered by the keys after `order`: the rows
// whose rank is within `count`, so that rows tied with the last one come too. Empty when the
// SELECT has no FROM clause to rank in.
SqlTokens CountWithTies(const SqlTokens& tokens, qsizetype select, qsizetype order, qsizetype end,
                        const SqlTokens& count) {
    const qsizetype from = WordAtDepthZero(tokens, select + 1, order, u"FROM");
    if (from < 0)
        return {};
    SqlTokens keyColumns, ranking;
    int k = 0;
    for (const OrderKey& key : OrderKeys(tokens, select, from, order, end)) {
        const QString column = QStringLiteral("ts_key%1").arg(++k);
        keyColumns += SqlTokens{SqlSymbol(QStringLiteral(", "))} + key.expression +
                      SqlTokens{SqlWord(QStringLiteral(" AS ") + column)};
        ranking += SqlTokens{
            SqlWord((k > 1 ? QStringLiteral(", ") : QString()) + column + key.direction)};
    }
    const qsizetype listEnd = PreviousSolid(tokens, from - 1) + 1;
    return SqlTokens{
               SqlWord(QStringLiteral("(SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY "))} +
           ranking + SqlTokens{SqlWord(QStringLiteral(") AS ts_rank FROM ("))} +
           tokens.mid(select, listEnd - select) + keyColumns +
           tokens.mid(listEnd, PreviousSolid(tokens, order - 1) + 1 - listEnd) +
           SqlTokens{SqlWord(QStringLiteral(")) WHERE ts_rank <= "))} + count +
           SqlTokens{SqlWord(QStringLiteral(")"))};
}

// Whether the SELECT at `select` is a subquery inside an expression (a value, IN, EXISTS), whose
// limit may not refer to the outer query's columns; a derived table in FROM is none.
bool InExpression(const SqlTokens& tokens, qsizetype select) {
    const qsizetype open = PreviousSolid(tokens, select - 1);
    if (open < 0 || !IsSym(tokens[open], u"("))
        return false;
    const qsizetype before = PreviousSolid(tokens, open - 1);
    if (before < 0)
        return false;
    if (tokens[before].Is(SqlToken::Word, u"FROM") || tokens[before].Is(SqlToken::Word, u"JOIN"))
        return false;
    if (!IsSym(tokens[before], u","))
        return true;
    // After a comma: in a FROM list or in an expression list.
    int depth = 0;
    for (qsizetype j = before - 1; j >= 0; --j) {
        if (IsSym(tokens[j], u")"))
            ++depth;
        else if (IsSym(tokens[j], u"(") && depth-- == 0)
            return true;
        else if (depth == 0 && tokens[j].kind == SqlToken::Word) {
            if (tokens[j].Is(SqlToken::Word, u"FROM"))
                return false;
            if (tokens[j].Is(SqlToken::Word, u"SELECT") || tokens[j].Is(SqlToken::Word, u"WHERE"))
                return true;
        }
    }
    return true;
}

// TOP with ORDER BY for a subquery in an expression: the rows are ranked in a derived table,
// which may refer to the outer query, and those within `count` are kept, best first.
SqlTokens RankedSubquery(const SqlTokens& tokens, qsizetype select, qsizetype order, qsizetype end,
                         const SqlTokens& count) {
    const qsizetype from = WordAtDepthZero(tokens, select + 1, order, u"FROM");
    if (from < 0)
        return {};
    SqlTokens ranking;
    for (const OrderKey& key : OrderKeys(tokens, select, from, order, end))
        ranking += SqlTokens{SqlWord(ranking.isEmpty() ? QString() : QStringLiteral(", "))} +
                   key.expression + SqlTokens{SqlWord(key.direction)};
    qsizetype listStart = NextSolid(tokens, select + 1);
    const bool distinct = tokens[listStart].Is(SqlToken::Word, u"DISTINCT");
    if (distinct || tokens[listStart].Is(SqlToken::Word, u"ALL"))
        listStart = NextSolid(tokens, listStart + 1);
    const qsizetype listEnd = PreviousSolid(tokens, from - 1) + 1;
    const auto items = CommaItems(tokens, listStart, listEnd);
    // One value keeps its single column; otherwise (EXISTS) the columns stay as they are.
    SqlTokens list = tokens.mid(listStart, listEnd - listStart);
    QString projection = QStringLiteral("*");
    if (items.size() == 1 && !IsSym(tokens[items[0].first], u"*")) {
        const qsizetype as = WordAtDepthZero(tokens, items[0].first, items[0].second, u"AS");
        const qsizetype valueEnd = as < 0 ? items[0].second : PreviousSolid(tokens, as - 1) + 1;
        list = tokens.mid(items[0].first, valueEnd - items[0].first) +
               SqlTokens{SqlWord(QStringLiteral(" AS ts_value"))};
        projection = QStringLiteral("ts_value");
    }
    return SqlTokens{SqlWord(QStringLiteral("SELECT %1 FROM (SELECT %2")
                                 .arg(projection, distinct ? QStringLiteral("DISTINCT ") : QString()))} +
           list + SqlTokens{SqlWord(QStringLiteral(", RANK() OVER (ORDER BY "))} + ranking +
           SqlTokens{SqlWord(QStringLiteral(") AS ts_rank "))} +
           tokens.mid(from, PreviousSolid(tokens, order - 1) + 1 - from) +
           SqlTokens{SqlWord(QStringLiteral(") WHERE ts_rank <= "))} + count +
           SqlTokens{SqlWord(QStringLiteral(" ORDER BY ts_rank"))};
}

} // namespace

// Inner SELECTs go first, so a percentage's count reads their limits already rewritten.
void RewriteTop(SqlTokens& tokens) {
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (!tokens[i].Is(SqlToken::Word, u"SELECT"))
            continue;
        qsizetype top = NextSolid(tokens, i + 1);
        if (top < tokens.size() &&
            (tokens[top].Is(SqlToken::Word, u"DISTINCT") || tokens[top].Is(SqlToken::Word, u"ALL")))
            top = NextSolid(tokens, top + 1);
        if (top >= tokens.size() || !tokens[top].Is(SqlToken::Word, u"TOP"))
            continue;
        const qsizetype count = NextSolid(tokens, top + 1);
        if (count >= tokens.size() || tokens[count].kind != SqlToken::Number)
            continue;
        const QString n = tokens[count].text;
        qsizetype last = count;
        const qsizetype percent = NextSolid(tokens, count + 1);
        const bool isPercent =
            percent < tokens.size() && tokens[percent].Is(SqlToken::Word, u"PERCENT");
        if (isPercent)
            last = percent;
        tokens.remove(top, last - top + 1);
        const bool lastMember = FollowsUnion(tokens, i);
        qsizetype end = ScopeEnd(tokens, i + 1, true, lastMember);
        const bool member =
            lastMember || (end < tokens.size() && tokens[end].Is(SqlToken::Word, u"UNION"));
        if (!member)
            end = ScopeEnd(tokens, i + 1);
        while (end > i && Skippable(tokens[end - 1]))
            --end;
        SqlTokens limit{SqlWord(n)};
        if (isPercent)
            limit = SqlTokens{SqlWord(
                        QStringLiteral("(SELECT CAST(c AS INTEGER) + (c > CAST(c AS INTEGER)) "
                                       "FROM (SELECT COUNT(*) * %1 / 100.0 AS c FROM (")
                            .arg(n))} +
                    tokens.mid(i, end - i) + SqlTokens{SqlWord(QStringLiteral(")))"))};
        const qsizetype order = WordAtDepthZero(tokens, i + 1, end, u"ORDER");
        if (order >= 0 && !member && InExpression(tokens, i)) {
            const SqlTokens ranked = RankedSubquery(tokens, i, order, end, limit);
            if (!ranked.isEmpty()) {
                tokens.remove(i, end - i);
                for (qsizetype k = 0; k < ranked.size(); ++k)
                    tokens.insert(i + k, ranked[k]);
                continue;
            }
        }
        if (order >= 0) {
            const SqlTokens ranked = CountWithTies(tokens, i, order, end, limit);
            if (!ranked.isEmpty())
                limit = ranked;
        }
        limit = Spaced(QStringLiteral("LIMIT")) + SqlTokens{SqlSymbol(QStringLiteral(" "))} + limit;
        if (member)
            limit.append(SqlWord(QStringLiteral(")")));
        for (qsizetype k = 0; k < limit.size(); ++k)
            tokens.insert(end + k, limit[k]);
        if (member)
            tokens.insert(i, SqlWord(QStringLiteral("SELECT * FROM (")));
    }
}

// SQLite sorts computed text by its bytes whatever the default collation; a collation changes
// nothing for numbers.
void CollateOrderKeys(SqlTokens& tokens, const QString& collation) {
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
        const auto keys = CommaItems(tokens, by + 1, end);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            if (WordAtDepthZero(tokens, key->first, key->second, u"COLLATE") >= 0)
                continue;
            qsizetype at = key->second;
            const SqlToken& last = tokens[at - 1];
            if (at - 1 > key->first &&
                (last.Is(SqlToken::Word, u"DESC") || last.Is(SqlToken::Word, u"ASC")))
                at = PreviousSolid(tokens, at - 2) + 1;
            const SqlTokens collate = Spaced(QStringLiteral("COLLATE")) + Spaced(collation);
            for (qsizetype k = 0; k < collate.size(); ++k)
                tokens.insert(at + k, collate[k]);
        }
    }
}

// SQLite compares two values that name no collation by their bytes, so each comparison names
// the text order on its left operand; a collation changes nothing for numbers. Statements other
// than queries are left as written (an assignment takes no collation).
void CollateComparisons(SqlTokens& tokens, const QString& collation) {
    const qsizetype first = NextSolid(tokens, 0);
    if (first >= tokens.size() ||
        !(tokens[first].Is(SqlToken::Word, u"SELECT") || IsSym(tokens[first], u"(")))
        return;
    static const QStringView operators[] = {u"=", u"<>", u"!=", u"<", u"<=", u">", u">="};
    for (qsizetype i = tokens.size() - 1; i > 0; --i) {
        const SqlToken& t = tokens[i];
        const bool comparison =
            (t.kind == SqlToken::Symbol &&
             std::find(std::begin(operators), std::end(operators), t.text) != std::end(operators)) ||
            t.Is(SqlToken::Word, u"IN") || t.Is(SqlToken::Word, u"BETWEEN");
        if (!comparison)
            continue;
        qsizetype left = PreviousSolid(tokens, i - 1);
        if (left >= 0 && tokens[left].Is(SqlToken::Word, u"NOT"))
            left = PreviousSolid(tokens, left - 1);
        if (left < 0 || IsSym(tokens[left], u"(") || IsSym(tokens[left], u","))
            continue;
        const SqlTokens collate = Spaced(QStringLiteral("COLLATE")) + Spaced(collation);
        for (qsizetype k = 0; k < collate.size(); ++k)
            tokens.insert(left + 1 + k, collate[k]);
    }
}

} // namespace ts
