#include "ParamTextValue.h"

#include "Exception.h"
#include "Variant.h"

namespace {

[[noreturn]] void NotValid(const QString& text, const char* what) {
    throw ts::EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

double ToNumber(const QString& text, const char* what) {
    QString t = text.trimmed();
    t.replace(ts::SystemFormatSettings().decimalSeparator, u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        NotValid(text, what);
    return d;
}

QDateTime ToDateTime(const QString& text, const char* what) {
    const auto dt = ts::StrToDateTime(text.trimmed());
    if (!dt)
        NotValid(text, what);
    return *dt;
}

} // namespace

QVariant ConvertParamText(const QString& text, ts::TFieldType type) {
    if (text.isEmpty())
        return ts::NullVariant();
    switch (type) {
    case ts::ftString:
        return text;
    case ts::ftInteger: {
        bool ok = false;
        const int i = text.trimmed().toInt(&ok);
        if (!ok)
            NotValid(text, "integer value");
        return i;
    }
    case ts::ftBoolean:
        return text.at(0).toUpper() == u'T';
    case ts::ftFloat:
        return ToNumber(text, "floating point value");
    case ts::ftCurrency:
        return ToNumber(text, "currency value");
    case ts::ftDate:
        return QDateTime(ToDateTime(text, "date").date(), QTime(0, 0));
    case ts::ftDateTime:
        return ToDateTime(text, "date and time");
    default:
        return text;
    }
}

ParamTextValue ReadParamText(const QString& text, ts::TFieldType type,
                             const ParamTextLookup& otherParam, const QDateTime& now) {
    const QString word = text.trimmed().toLower();
    const QDateTime today(now.date(), QTime(0, 0));
    QString given = text;
    if (word.isEmpty() || word == QLatin1String("off"))
        return {ParamTextValue::Off, {}};
    if (word == QLatin1String("null"))
        return {ParamTextValue::Null, ts::NullVariant()};
    if (word == QLatin1String("date") || word == QLatin1String("today"))
        given = ts::VarToStr(today);
    else if (word == QLatin1String("now"))
        given = ts::VarToStr(now);
    else if (word == QLatin1String("day"))
        given = QString::number(now.date().day());
    else if (word == QLatin1String("month"))
        given = QString::number(now.date().month());
    else if (word == QLatin1String("year"))
        given = QString::number(now.date().year());
    else if (word.startsWith(u'=')) {
        const QString name = word.mid(1).trimmed();
        const auto other = otherParam(name);
        if (!other)
            throw ts::EConvertError(QStringLiteral("Parameter '%1' not found").arg(name));
        given = *other;
    }
    const QVariant value = ConvertParamText(given, type);
    return {ts::VarIsNull(value) ? ParamTextValue::Null : ParamTextValue::Value, value};
}
