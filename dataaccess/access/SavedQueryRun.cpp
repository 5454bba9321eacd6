#include "access/SavedQueryRun.h"

#include "Exception.h"
#include "SqlQuoting.h"
#include "access/sql/AccessDateText.h"
#include "access/sql/AccessSqlTokenizer.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ts {
namespace {

bool IsNumericType(const QString& type) {
    static const QStringList numeric{QStringLiteral("Byte"),       QStringLiteral("Short"),
                                     QStringLiteral("Long"),       QStringLiteral("Currency"),
                                     QStringLiteral("IEEESingle"), QStringLiteral("IEEEDouble"),
                                     QStringLiteral("Decimal")};
    return numeric.contains(type);
}

std::optional<double> NumberOf(const QString& text) {
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<bool> YesNoOf(const QString& text) {
    for (const char* yes : {"True", "Yes", "On"})
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* no : {"False", "No", "Off"})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    if (const auto number = NumberOf(text))
        return *number != 0;
    return std::nullopt;
}

QString NumberLiteral(double number) {
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// The value as a literal of the parameter's declared type, made here from the parsed value so
// that nothing of the typed text reaches the statement unquoted.
QString Literal(const SavedQuery& query, const SavedQueryParameter& parameter,
                const QString& value) {
    const QString text = value.trimmed();
    auto refused = [&](const char* what) {
        return EDatabaseError(
            QStringLiteral("The value '%1' of the parameter '%2' of the query '%3' is not %4.")
                .arg(value, parameter.name, query.name, QLatin1String(what)));
    };
    if (parameter.type == u"DateTime") {
        const auto date = ParseAccessDate(text);
        if (!date)
            throw refused("a date");
        return u'#' + ToIsoText(*date) + u'#';
    }
    if (parameter.type == u"Bit") {
        const auto yes = YesNoOf(text);
        if (!yes)
            throw refused("Yes or No");
        return *yes ? QStringLiteral("True") : QStringLiteral("False");
    }
    const auto number = NumberOf(text);
    if (IsNumericType(parameter.type)) {
        if (!number)
            throw refused("a number");
        return NumberLiteral(*number);
    }
    if (parameter.type == u"Value" && number)
        return NumberLiteral(*number);
    return QuoteTextLiteral(value);
}

QString Literal(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return QuoteTextLiteral(value.toString());
    return value.toString();
}

// The column a value gives: its text, "<>" for Null.
QString ColumnName(const QVariant& value) {
    return value.isNull() ? QStringLiteral("<>") : value.toString();
}

void CollectParameters(const QString& sql, const QList<SavedQuery>& queries, QSet<QString>& visited,
                       QList<SavedQueryParameter>& found) {
    QList<SqlToken> tokens;
    try {
        tokens = TokenizeAccessSql(sql);
    } catch (const EDatabaseError&) {
        return; // running it tells what is wrong
    }
    for (const SqlToken& token : tokens) {
        if (token.kind != SqlToken::Bracketed && token.kind != SqlToken::Word)
            continue;
        const QString name = token.kind == SqlToken::Bracketed ? BracketedName(token.text) : token.text;
        for (const SavedQuery& query : queries) {
            if (query.name.compare(name, Qt::CaseInsensitive) != 0 || visited.contains(query.name))
                continue;
            visited.insert(query.name);
            for (const SavedQueryParameter& parameter : query.parameters)
                if (std::none_of(found.begin(), found.end(), [&](const SavedQueryParameter& p) {
                        return p.name.compare(parameter.name, Qt::CaseInsensitive) == 0;
                    }))
                    found << parameter;
            CollectParameters(query.body, queries, visited, found);
        }
    }
}

} // namespace

QList<SavedQueryParameter> ParametersNeeded(const QString& sql, const QList<SavedQuery>& queries) {
    QSet<QString> visited;
    QList<SavedQueryParameter> found;
    CollectParameters(sql, queries, visited, found);
    return found;
}

QString WithParameterValues(const QString& sql, const SavedQuery& query, const ParameterValues& values,
                            bool nullForMissing) {
    if (query.parameters.isEmpty())
        return sql;
    const QList<SqlToken> tokens = TokenizeAccessSql(sql);
    auto isName = [&](qsizetype i) {
        return i < tokens.size() && (tokens[i].kind == SqlToken::Bracketed || tokens[i].kind == SqlToken::Word);
    };
    auto nameAt = [&](qsizetype i) {
        return tokens[i].kind == SqlToken::Bracketed ? BracketedName(tokens[i].text) : tokens[i].text;
    };
    QString text;
    bool afterDot = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // A reference: a name, names joined by "!" (Forms![Dialog]!From), or @name.
        qsizetype end = i;
        QStringList path;
        if (IsSym(tokens[i], u"@") && i + 1 < tokens.size() && tokens[i + 1].kind == SqlToken::Word) {
            path << tokens[i + 1].text;
            end = i + 2;
        } else if (!afterDot && isName(i)) {
            path << nameAt(i);
            end = i + 1;
            while (end + 1 < tokens.size() && IsSym(tokens[end], u"!") && isName(end + 1)) {
                path << nameAt(end + 1);
                end += 2;
            }
        }
        const QString name = path.join(u'!');
        const auto parameter = std::find_if(query.parameters.begin(), query.parameters.end(), [&](const SavedQueryParameter& p) {
            return !name.isEmpty() && p.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (parameter == query.parameters.end()) {
            text += tokens[i].text;
            if (!Skippable(tokens[i]))
                afterDot = IsSym(tokens[i], u".");
            continue;
        }
        const auto value = values.find(parameter->name.toLower());
        if (value != values.end())
            text += Literal(query, *parameter, *value);
        else if (nullForMissing)
            text += QStringLiteral("Null");
        else
            throw EDatabaseError(QStringLiteral("The query '%1' needs a value for its parameter '%2'.")
                                     .arg(query.name, parameter->name));
        i = end - 1;
        afterDot = false;
    }
    return text;
}

QVariantList FixedColumnValues(const QStringList& items) {
    QVariantList values;
    for (const QString& item : items) {
        const QList<SqlToken> tokens = TokenizeAccessSql(item);
        if (tokens.size() == 1 && (tokens[0].kind == SqlToken::QuotedString || tokens[0].kind == SqlToken::String)) {
            const QChar quote = item[0];
            values << item.mid(1, item.size() - 2).replace(QString(2, quote), QString(quote));
        } else if (item.compare(u"Null", Qt::CaseInsensitive) == 0) {
            values << QVariant();
        } else {
            values << item.toDouble();
        }
    }
    return values;
}

QString CrosstabColumnValuesSql(const SavedQuery::Crosstab& crosstab) {
    return QStringLiteral("SELECT DISTINCT %1 %2 ORDER BY 1").arg(crosstab.columns, crosstab.from);
}

QString CrosstabSelectSql(const QString& name, const SavedQuery::Crosstab& crosstab, const QVariantList& columns) {
    // Aggregate(expression): the aggregate over the rows of each column value.
    const SqlTokens tokens = TokenizeAccessSql(crosstab.value.trimmed());
    const qsizetype open = NextSolid(tokens, 1);
    const qsizetype close = open < tokens.size() && IsSym(tokens[open], u"(") ? ScopeEnd(tokens, open + 1) : -1;
    if (tokens.isEmpty() || tokens[0].kind != SqlToken::Word || close < 0 || NextSolid(tokens, close + 1) < tokens.size())
        throw EDatabaseError(QStringLiteral("The crosstab query '%1' cannot be run: its value %2 is not an aggregate "
                                            "of one expression.").arg(name, crosstab.value));
    QString argument;
    for (qsizetype i = open + 1; i < close; ++i)
        argument += tokens[i].text;
    if (argument.trimmed() == u"*")
        argument = QStringLiteral("1");
    QStringList selected{crosstab.rowHeadings};
    for (const QVariant& value : columns) {
        const QString condition = value.isNull() ? QStringLiteral("(%1) Is Null").arg(crosstab.columns)
                                                 : QStringLiteral("(%1) = %2").arg(crosstab.columns, Literal(value));
        selected << QStringLiteral("%1(IIf(%2, %3, Null)) AS %4")
                        .arg(tokens[0].text, condition, argument, QuoteAccessName(ColumnName(value)));
    }
    return QStringLiteral("SELECT ") + selected.join(u", ") + u' ' + crosstab.from + crosstab.tail;
}

} // namespace ts
