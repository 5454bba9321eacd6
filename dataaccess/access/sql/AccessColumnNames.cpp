#include "access/sql/AccessColumnNames.h"

#include "Exception.h"
#include "SqlQuoting.h"
#include "access/sql/AccessSqlTokenizer.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace ts {
namespace {

// One column as the SELECT list gives it.
struct Named {
    QString name;
    QString qualifier;   // the table as the statement names it
    bool column = false; // a column without an alias: qualified where names clash
};

bool IsName(const SqlToken& t) {
    return t.kind == SqlToken::Word || t.kind == SqlToken::Bracketed;
}

QString NameOf(const SqlToken& t) {
    return t.kind == SqlToken::Bracketed ? BracketedName(t.text) : t.text;
}

bool IsOneOf(const SqlToken& t, std::initializer_list<const char16_t*> words) {
    for (const char16_t* word : words)
        if (t.Is(SqlToken::Word, word))
            return true;
    return false;
}

QList<qsizetype> Solid(const SqlTokens& tokens, qsizetype from, qsizetype to) {
    QList<qsizetype> solid;
    for (qsizetype i = from; i < to; ++i)
        if (!Skippable(tokens[i]))
            solid << i;
    return solid;
}

// The tables of a FROM clause as the statement names them (alias, else name), in order.
QStringList FromQualifiers(const SqlTokens& tokens, qsizetype from, qsizetype to) {
    QStringList qualifiers;
    const QList<qsizetype> solid = Solid(tokens, from, to);
    bool expect = true;
    int depth = 0, onDepth = -1;
    for (qsizetype k = 0; k < solid.size(); ++k) {
        const SqlToken& t = tokens[solid[k]];
        if (onDepth >= 0) { // a join's condition: nothing of it names a table
            if (IsSym(t, u"("))
                ++depth;
            else if (IsSym(t, u")") && --depth < onDepth)
                onDepth = -1;
            else if (depth == onDepth && IsOneOf(t, {u"INNER", u"LEFT", u"RIGHT", u"JOIN"}))
                onDepth = -1;
            else if (depth == onDepth && IsSym(t, u","))
                onDepth = -1, expect = true;
            if (onDepth < 0 && IsOneOf(t, {u"JOIN"}))
                expect = true;
            continue;
        }
        if (IsSym(t, u"(")) {
            if (k + 1 < solid.size() && tokens[solid[k + 1]].Is(SqlToken::Word, u"SELECT")) {
                // A subquery: named by its alias only.
                const qsizetype close = ScopeEnd(tokens, solid[k] + 1);
                while (k + 1 < solid.size() && solid[k + 1] <= close)
                    ++k;
                qsizetype next = k + 1;
                if (next < solid.size() && tokens[solid[next]].Is(SqlToken::Word, u"AS"))
                    ++next;
                qualifiers << (next < solid.size() && IsName(tokens[solid[next]])
                                   ? NameOf(tokens[solid[next]])
                                   : QString());
                k = next;
                expect = false;
                continue;
            }
            ++depth;
            expect = true;
        } else if (IsSym(t, u")")) {
            --depth;
        } else if (IsSym(t, u",") || t.Is(SqlToken::Word, u"JOIN")) {
            expect = true;
        } else if (t.Is(SqlToken::Word, u"ON")) {
            onDepth = depth;
        } else if (expect && IsName(t)) {
            QString name = NameOf(t);
            qsizetype next = k + 1;
            if (next < solid.size() && tokens[solid[next]].Is(SqlToken::Word, u"AS"))
                ++next;
            if (next < solid.size() && IsName(tokens[solid[next]]) &&
                !IsOneOf(tokens[solid[next]],
                         {u"INNER", u"LEFT", u"RIGHT", u"OUTER", u"JOIN", u"ON", u"IN"})) {
                name = NameOf(tokens[solid[next]]);
                k = next;
            }
            qualifiers << name;
            expect = false;
        }
    }
    return qualifiers;
}

// The SELECT list's columns, `*` expanded; nothing when the statement is no SELECT this follows
// or its columns do not add up to `columns`.
std::optional<QList<Named>> FromSelectList(const QString& accessSql,
                                           const QList<ResultColumn>& columns,
                                           const std::function<int(const QString&)>& columnCount) {
    SqlTokens tokens;
    try {
        tokens = TokenizeAccessSql(accessSql);
    } catch (const EDatabaseError&) {
        return std::nullopt;
    }
    qsizetype start = NextSolid(tokens, 0);
    if (start >= tokens.size() || !tokens[start].Is(SqlToken::Word, u"SELECT"))
        return std::nullopt;
    const qsizetype end = ScopeEnd(tokens, start + 1, true, true);
    start = NextSolid(tokens, start + 1);
    while (start < end && IsOneOf(tokens[start], {u"DISTINCT", u"DISTINCTROW", u"ALL"}))
        start = NextSolid(tokens, start + 1);
    if (start < end && tokens[start].Is(SqlToken::Word, u"TOP")) {
        start = NextSolid(tokens, NextSolid(tokens, start + 1) + 1);
        if (start < end && tokens[start].Is(SqlToken::Word, u"PERCENT"))
            start = NextSolid(tokens, start + 1);
    }
    const qsizetype from = WordAtDepthZero(tokens, start, end, u"FROM");
    QStringList tables;
    if (from >= 0) {
        qsizetype fromEnd = end;
        for (const char16_t* clause : {u"WHERE", u"GROUP", u"HAVING", u"ORDER"}) {
            const qsizetype at = WordAtDepthZero(tokens, from, end, clause);
            if (at >= 0 && at < fromEnd)
                fromEnd = at;
        }
        tables = FromQualifiers(tokens, from + 1, fromEnd);
    }
    const auto starWidth = [&](const QString& table) {
        if (from < 0)
            return 0;
        QString sql = QStringLiteral("SELECT %1.*").arg(QuoteAccessName(table));
        for (qsizetype i = from - 1; i < end; ++i) // from the space before FROM
            sql += tokens[i].text;
        return columnCount(sql);
    };
    QList<Named> named;
    const auto items = CommaItems(tokens, start, from >= 0 ? from : end);
    for (const auto& [first, last] : items) {
        const QList<qsizetype> s = Solid(tokens, first, last);
        const auto at = [&](qsizetype k) -> const SqlToken& { return tokens[s[k]]; };
        const qsizetype n = s.size();
        if (n >= 3 && at(n - 2).Is(SqlToken::Word, u"AS") && IsName(at(n - 1))) {
            named << Named{NameOf(at(n - 1)), {}, false};
        } else if ((n == 1 && IsSym(at(0), u"*")) ||
                   (n == 3 && IsName(at(0)) && IsSym(at(1), u".") && IsSym(at(2), u"*"))) {
            QStringList over = n == 3 ? QStringList{NameOf(at(0))} : tables;
            if (over.size() == 1 && n == 1) {
                const int width = static_cast<int>(columns.size() - items.size() + 1);
                for (int c = 0; c < width; ++c)
                    named << Named{QString(), over.first(), true};
                continue;
            }
            for (const QString& table : over)
                for (int c = 0, width = starWidth(table); c < width; ++c)
                    named << Named{QString(), table, true};
        } else if (n == 1 && at(0).kind == SqlToken::Bracketed) {
            named << Named{NameOf(at(0)), {}, true};
        } else if (n == 1 && at(0).kind == SqlToken::Word &&
                   !IsOneOf(at(0), {u"Null", u"True", u"False", u"Yes", u"No"})) {
            named << Named{NameOf(at(0)), {}, true};
        } else if (n == 3 && IsName(at(0)) && (IsSym(at(1), u".") || IsSym(at(1), u"!")) &&
                   IsName(at(2))) {
            named << Named{NameOf(at(2)), NameOf(at(0)), true};
        } else {
            named << Named{}; // an expression
        }
    }
    if (named.size() != columns.size())
        return std::nullopt;
    // SQLite tells apart repeated names of a subquery's columns by ":<n>" after them.
    static const QRegularExpression repeat(QStringLiteral("^(.*):\\d+$"));
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (!named[i].name.isEmpty() || !named[i].column)
            continue;
        named[i].name = columns[i].name;
        const auto m = repeat.match(named[i].name);
        if (m.hasMatch() && std::any_of(columns.begin(), columns.end(), [&](const ResultColumn& c) {
                return c.name == m.captured(1);
            }))
            named[i].name = m.captured(1);
    }
    return named;
}

} // namespace

QStringList AccessColumnNames(const QString& accessSql, const QList<ResultColumn>& columns,
                              const std::function<int(const QString& sql)>& columnCount) {
    QList<Named> named;
    if (const auto listed = FromSelectList(accessSql, columns, columnCount)) {
        named = *listed;
    } else {
        for (const ResultColumn& column : columns)
            named << Named{column.name, column.table, !column.table.isEmpty()};
    }
    QSet<QString> given;
    for (const Named& n : named)
        given.insert(n.name.toLower());
    int expression = 1000;
    for (qsizetype i = 0; i < named.size(); ++i) {
        while (named[i].name.isEmpty()) {
            const QString name = QStringLiteral("Expr%1").arg(expression++);
            if (!given.contains(name.toLower()))
                named[i].name = name;
        }
        if (named[i].column && named[i].qualifier.isEmpty())
            named[i].qualifier = columns[i].table;
    }
    QStringList names;
    for (const Named& n : named)
        names << n.name;
    QStringList result = names;
    const auto count = [](const QStringList& list, const QString& name) {
        return std::count_if(list.begin(), list.end(), [&](const QString& n) {
            return n.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    for (qsizetype i = 0; i < named.size(); ++i)
        if (named[i].column && !named[i].qualifier.isEmpty() && count(names, names[i]) > 1)
            result[i] = named[i].qualifier + u'.' + names[i];
    // What still clashes is numbered, with a number no column's name has.
    QSet<QString> taken;
    for (const QString& name : result)
        taken.insert(name.toLower());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (count(result.mid(0, i), result[i]) == 0)
            continue;
        int n = 1;
        while (taken.contains((names[i] + QString::number(n)).toLower()))
            ++n;
        result[i] = names[i] + QString::number(n);
        taken.insert(result[i].toLower());
    }
    return result;
}

} // namespace ts
