#include "core/FieldDisplay.h"

#include "core/IsoDateText.h"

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

} // namespace

DisplayFormat::DisplayFormat(const QLocale& locale) : plain_(locale) {
    plain_.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    shortDate_ = locale.dateFormat(QLocale::ShortFormat);
    if (!shortDate_.contains(QStringLiteral("yyyy")))
        shortDate_.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
    longTime_ = locale.timeFormat(QLocale::LongFormat).remove(timeZone);
}

QString DisplayFormat::Text(const QVariant& value, TFieldType type, int precision) const {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    if (IsNumeric(type) && IsNumber(value))
        return NumberText(value, type, precision);
    if (type == ftBoolean && IsNumber(value))
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (type == ftDate || type == ftTime || type == ftDateTime)
        return DateTimeText(value, type);
    if (type == ftTimeStamp)
        return ExtendedDateText(value.toString());
    if (value.typeId() == QMetaType::Double) // a computed column of another type
        return NumberText(value, ftFloat, precision);
    return value.toString();
}

QString DisplayFormat::NumberText(const QVariant& value, TFieldType type, int precision) const {
    if (type == ftCurrency || type == ftBCD) {
        // Four decimals are exact for currency; trailing zeros go down to two.
        QString text = plain_.toString(value.toDouble(), 'f', 4);
        if (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'0'))
            text.chop(1);
        return text;
    }
    if (value.typeId() != QMetaType::Double)
        return plain_.toString(value.toLongLong());
    double number = value.toDouble();
    // A float of fewer digits (a Single widened to double) is first rounded to its own digits.
    if (precision < 15)
        number = QString::number(number, 'g', precision).toDouble();
    // Fifteen digits: 'g' writes every number below 1e15 without an exponent.
    return plain_.toString(number, 'g', 15);
}

QString DisplayFormat::DateTimeText(const QVariant& value, TFieldType type) const {
    const QString text = value.toString();
    QDateTime at;
    if (const auto iso = FromIsoText(text))
        at = *iso;
    else if (const auto time = FromIsoText(QStringLiteral("1899-12-30 ") + text))
        at = *time;
    else
        return text;
    const bool midnight = at.time() == QTime(0, 0);
    if (type == ftDate || (type == ftDateTime && midnight))
        return plain_.toString(at.date(), shortDate_);
    if (type == ftTime || at.date() == kZeroDate)
        return plain_.toString(at.time(), longTime_);
    return plain_.toString(at.date(), shortDate_) + u' ' + plain_.toString(at.time(), longTime_);
}

Qt::Alignment DisplayAlignment(TFieldType type) {
    return IsNumeric(type) ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace ts
