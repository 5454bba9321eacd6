#include "FieldDisplay.h"

#include "AccessDateText.h"

#include <QRegularExpression>

namespace ts {
namespace {

const QDate kZeroDate(1899, 12, 30);

bool IsNumeric(TFieldType type) {
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

bool IsNumber(const QVariant& value) {
    const int id = value.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double;
}

QLocale Ungrouped(QLocale locale) {
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString NumberText(const QVariant& value, TFieldType type, int precision, const QLocale& locale) {
    const QLocale plain = Ungrouped(locale);
    if (type == ftCurrency || type == ftBCD) {
        // Four decimals are exact for currency; trailing zeros go down to two.
        QString text = plain.toString(value.toDouble(), 'f', 4);
        if (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'0'))
            text.chop(1);
        return text;
    }
    if (value.typeId() != QMetaType::Double)
        return plain.toString(value.toLongLong());
    double number = value.toDouble();
    // A float of fewer digits (a Single widened to double) is first rounded to its own digits.
    if (precision < 15)
        number = QString::number(number, 'g', precision).toDouble();
    // Fifteen digits: 'g' writes every number below 1e15 without an exponent.
    return plain.toString(number, 'g', 15);
}

// The long time without its time zone: a field holds a time of day, not an instant.
QString LongTime(const QTime& time, const QLocale& locale) {
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.toString(time, locale.timeFormat(QLocale::LongFormat).remove(timeZone));
}

// The short date with the year in full: two digits would not tell the century.
QString ShortDate(const QDate& date, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QString DateTimeText(const QVariant& value, TFieldType type, const QLocale& locale) {
    const QString text = value.toString();
    QDateTime at;
    if (const auto iso = FromIsoText(text))
        at = *iso;
    else if (const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss")); time.isValid())
        at = QDateTime(kZeroDate, time);
    else
        return text;
    const bool midnight = at.time() == QTime(0, 0);
    if (type == ftDate || (type == ftDateTime && midnight))
        return ShortDate(at.date(), locale);
    if (type == ftTime || at.date() == kZeroDate)
        return LongTime(at.time(), locale);
    return ShortDate(at.date(), locale) + u' ' + LongTime(at.time(), locale);
}

} // namespace

QString DisplayText(const QVariant& value, TFieldType type, int precision, const QLocale& locale) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    if (IsNumeric(type) && IsNumber(value))
        return NumberText(value, type, precision, locale);
    if (type == ftBoolean && IsNumber(value))
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (type == ftDate || type == ftTime || type == ftDateTime)
        return DateTimeText(value, type, locale);
    if (value.typeId() == QMetaType::Double) // a computed column of another type
        return NumberText(value, ftFloat, precision, locale);
    return value.toString();
}

Qt::Alignment DisplayAlignment(TFieldType type) {
    return IsNumeric(type) ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace ts
