#include "ConditionValues.h"

#include "DateTimeFormat.h"
#include "SQLSyntaxConf.h"
#include "SqlParams.h"
#include "SqlQuoting.h"
#include "TextCompare.h"
#include "Variant.h"

#include <QRegularExpression>

namespace {

// Outside input must not change what the statement does: anything that is not a plain number
// or Boolean is written as a text literal.
QString PlainLiteral(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    if (text.isEmpty() || number.match(text).hasMatch() || ts::SameText(text, u"True") ||
        ts::SameText(text, u"False"))
        return text;
    return ts::QuoteTextLiteral(text);
}

bool IsPatternOperator(const QString& op) {
    static const char* const patterns[] = {"LIKE", "CONTAINS", "STARTS", "STARTS WITH", "ENDS",
                                           "ENDS WITH"};
    return op.isEmpty() || std::any_of(std::begin(patterns), std::end(patterns), [&](const char* p) {
               return ts::SameText(op, QString::fromLatin1(p));
           });
}

} // namespace

bool IsTextType(ts::TFieldType type) {
    return type == ts::ftString || type == ts::ftMemo || type == ts::ftFmtMemo ||
           type == ts::ftWideString || type == ts::ftWideMemo || type == ts::ftFixedChar ||
           type == ts::ftFixedWideChar;
}

bool IsDateType(ts::TFieldType type) {
    return type == ts::ftDate || type == ts::ftTime || type == ts::ftDateTime || type == ts::ftTimeStamp;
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
        return ts::QuoteTextLiteral(t);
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

// References are found in the text as written, so a value's own quotes or references are never
// read as part of the text.
QString SubstituteParams(const QString& text, const TatSQLParams& params,
                         const TSQLSyntaxConf& conf) {
    QString r;
    qsizetype copied = 0;
    bool allActive = true;
    for (const ts::ParamReference& reference : ts::FindParamReferences(text)) {
        const TatSqlParam* param = params.FindParam(reference.name);
        // Without a value the reference stays, and running the text says which one it is.
        const QString literal =
            param ? FormatValue(param->Value(), param->DataType(), conf, false) : QString();
        if (literal.isEmpty())
            continue;
        r += QStringView(text).mid(copied, reference.start - copied);
        r += literal;
        copied = reference.end;
        allActive = allActive && param->Active();
    }
    r += QStringView(text).mid(copied);
    return allActive ? r : QStringLiteral("0=0");
}

QStringList ParamReferences(const QString& text) {
    QStringList names;
    for (const ts::ParamReference& reference : ts::FindParamReferences(text))
        names << reference.name;
    return names;
}
