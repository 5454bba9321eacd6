#include "ConditionValues.h"

#include "DateTimeFormat.h"
#include "SQLSyntaxConf.h"
#include "SqlParams.h"
#include "TextCompare.h"
#include "Variant.h"

#include <QRegularExpression>
#include <vector>

namespace {

QString Quoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// Outside input must not change what the statement does: anything that is not a plain number
// or Boolean is written as a text literal.
QString PlainLiteral(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    if (text.isEmpty() || number.match(text).hasMatch() || ts::SameText(text, u"True") ||
        ts::SameText(text, u"False"))
        return text;
    return Quoted(text);
}

bool IsPatternOperator(const QString& op) {
    static const char* const patterns[] = {"LIKE", "CONTAINS", "STARTS", "STARTS WITH", "ENDS",
                                           "ENDS WITH"};
    return op.isEmpty() || std::any_of(std::begin(patterns), std::end(patterns), [&](const char* p) {
               return ts::SameText(op, QString::fromLatin1(p));
           });
}

bool EndsReference(QChar c) {
    return c == u'\n' || c == u'\r' || c == u' ' || c == u')' || c == u',' || c == u'.' ||
           c == u';';
}

bool IsQuote(QChar c) { return c == u'\'' || c == u'"'; }

// The quotes before `at` that belong to the text itself, not to a substituted value.
qsizetype TextQuotesBefore(const QString& r, const std::vector<bool>& fromValue, qsizetype at) {
    qsizetype n = 0;
    for (qsizetype k = 0; k < at; ++k)
        n += !fromValue[static_cast<size_t>(k)] && IsQuote(r[k]) ? 1 : 0;
    return n;
}

} // namespace

bool IsTextType(ts::TFieldType type) {
    return type == ts::ftString || type == ts::ftMemo || type == ts::ftFmtMemo ||
           type == ts::ftWideString || type == ts::ftWideMemo || type == ts::ftFixedChar ||
           type == ts::ftFixedWideChar;
}

bool IsDateType(ts::TFieldType type) {
    return type == ts::ftDate || type == ts::ftTime || type == ts::ftDateTime;
}

QString FormatValue(const QVariant& value, ts::TFieldType type, const TSQLSyntaxConf& conf,
                    bool mask) {
    const QString text = ts::VarToStr(value);
    if (IsDateType(type)) {
        if (text.isEmpty())
            return {};
        const auto date = ts::VarToDateTime(value);
        return date ? ts::FormatDateTime(conf.DateFormat(), *date) : QString();
    }
    if (IsTextType(type)) {
        QString t = text;
        if (mask)
            t.replace(u'*', conf.MaskChar());
        return Quoted(t);
    }
    return PlainLiteral(text);
}

QString ValueCompareText(const QString& left, const QString& op, const QVariant& value,
                         ts::TFieldType type, const TSQLSyntaxConf& conf) {
    QString l = left;
    QString o = op;
    QVariant v = value;
    bool pattern = false;
    if (IsTextType(type)) {
        QString t = ts::VarToStr(v);
        pattern = IsPatternOperator(o);
        if (ts::SameText(o, u"CONTAINS"))
            t = u'*' + t + u'*';
        else if (ts::SameText(o, u"STARTS") || ts::SameText(o, u"STARTS WITH"))
            t += u'*';
        else if (ts::SameText(o, u"ENDS") || ts::SameText(o, u"ENDS WITH"))
            t = u'*' + t;
        v = t;
    }
    if (pattern)
        o = QStringLiteral("LIKE");
    if (o.isEmpty())
        o = QStringLiteral("=");
    QString literal = FormatValue(v, type, conf, pattern);
    const bool emptyText = literal == u"''";
    if (IsTextType(type) && !emptyText && conf.CaseSensitive()) {
        literal = QString(conf.UpperFunction()).replace(QStringLiteral("%s"), literal);
        l = QString(conf.UpperFunction()).replace(QStringLiteral("%s"), l);
    }
    if (o.toUpper() == u"IS NULL")
        return l + u' ' + o;
    if (literal.isEmpty() || literal == u"''")
        return QStringLiteral("0=0");
    return l + u' ' + o + u' ' + literal;
}

QString SubstituteParams(const QString& text, const TatSQLParams& params,
                         const TSQLSyntaxConf& conf) {
    QString r = text;
    // Marks what came from parameter values: a value's quotes open no literal of the text, and a
    // reference inside a value is data, so a value cannot break out of a quoted literal.
    std::vector<bool> fromValue(static_cast<size_t>(r.size()), false);
    bool allActive = true;
    for (int p = params.Count() - 1; p >= 0; --p) {
        const TatSqlParam& param = params[p];
        const QString reference = u':' + ts::AsciiUpperCase(param.Name());
        qsizetype from = 0;
        for (;;) {
            const qsizetype i = ts::AsciiUpperCase(r).indexOf(reference, from);
            if (i < 0)
                break;
            const qsizetype end = i + reference.size();
            if (end < r.size() && !EndsReference(r[end]))
                break;
            if (fromValue[static_cast<size_t>(i)] || TextQuotesBefore(r, fromValue, i) % 2 != 0)
                break;
            const QString literal = FormatValue(param.Value(), param.DataType(), conf, false);
            r = r.left(i) + literal + r.mid(end);
            fromValue.erase(fromValue.begin() + i, fromValue.begin() + end);
            fromValue.insert(fromValue.begin() + i, static_cast<size_t>(literal.size()), true);
            allActive = allActive && param.Active();
            // Scanning on after the literal: a value that holds its own reference cannot loop.
            from = i + literal.size();
        }
    }
    return allActive ? r : QStringLiteral("0=0");
}

QStringList ParamReferences(const QString& text) {
    auto isLiteralQuote = [](QChar c) { return c == u'\'' || c == u'"' || c == u'`'; };
    auto ends = [](QChar c) {
        return c == u' ' || c == u',' || c == u';' || c == u')' || c == u'\r' || c == u'\n';
    };
    QStringList names;
    bool inLiteral = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (isLiteralQuote(c)) {
            inLiteral = !inLiteral;
            ++i;
            continue;
        }
        if (inLiteral || c != u':') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u':') {
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        bool nameInLiteral = false;
        while (j < text.size()) {
            if (isLiteralQuote(text[j]))
                nameInLiteral = !nameInLiteral;
            else if (!nameInLiteral && ends(text[j]))
                break;
            ++j;
        }
        QString name = text.mid(i + 1, j - i - 1);
        if (!name.isEmpty() && isLiteralQuote(name[0])) {
            const QChar quote = name[0];
            name = name.mid(1);
            if (name.endsWith(quote))
                name.chop(1);
        }
        names << name;
        i = j;
    }
    return names;
}
