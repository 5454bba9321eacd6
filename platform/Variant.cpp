#include "Variant.h"

#include "DateTimeFormat.h"
#include "TextCompare.h"

#include <QRegularExpression>
#include <cmath>

namespace ts {
namespace {

constexpr qint64 kMsecsPerDay = 86400000;
// Days since 1899-12-30 of 0001-01-01 and of 10000-01-01: the years a date-time can have.
constexpr double kFirstDay = -693593;
constexpr double kEndDay = 2958466;

qint64 DayZero() { return QDate(1899, 12, 30).toJulianDay(); }

bool IsDateType(const QVariant& v) {
    const int id = v.typeId();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}

QString NumberText(double d, const FormatSettings& settings) {
    QString s = QString::number(d, 'g', 17);
    // Prefer the shortest text that reads back to the same value.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(d, 'g', precision);
        if (candidate.toDouble() == d) {
            s = candidate;
            break;
        }
    }
    return s.replace(u'.', settings.decimalSeparator);
}

} // namespace

QVariant NullVariant() { return QVariant::fromValue(nullptr); }

bool VarIsNull(const QVariant& v) { return v.typeId() == QMetaType::Nullptr; }

bool VarIsUnassigned(const QVariant& v) { return !v.isValid(); }

bool VarIsEmptyOrNull(const QVariant& v) { return VarIsUnassigned(v) || VarIsNull(v); }

QString VarToStr(const QVariant& v, const FormatSettings& settings) {
    if (VarIsEmptyOrNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(v.toDouble(), settings);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        QString text = FormatDateTime(settings.shortDateFormat, dt, settings);
        if (dt.time() != QTime(0, 0))
            text += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
        return text;
    }
    default:
        return v.toString();
    }
}

std::optional<QDateTime> StrToDateTime(const QString& text, const FormatSettings& settings) {
    const QString t = text.trimmed();
    if (const QDateTime iso = QDateTime::fromString(t, Qt::ISODate); iso.isValid())
        return iso;
    if (const QDate isoDate = QDate::fromString(t, Qt::ISODate); isoDate.isValid())
        return QDateTime(isoDate, QTime(0, 0));

    // The order of day, month and year follows the short date format.
    QString order;
    for (const QChar c : settings.shortDateFormat) {
        const QChar u = AsciiUpper(c);
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    if (order.size() != 3)
        return std::nullopt;
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,4})\D(\d{1,2})\D(\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const int n = m.captured(i + 1).toInt();
        (order[i] == u'D' ? day : order[i] == u'M' ? month : year) = n;
    }
    if (year < 100)
        year += 2000;
    const QDate date(year, month, day);
    const QTime time(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).toInt(),
                     m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDateTime> VarToDateTime(const QVariant& v, const FormatSettings& settings) {
    if (VarIsEmptyOrNull(v))
        return std::nullopt;
    if (IsDateType(v))
        return v.toDateTime();
    bool isNumber = false;
    const double days = v.typeId() == QMetaType::QString ? 0 : v.toDouble(&isNumber);
    if (isNumber) {
        if (!(days >= kFirstDay && days < kEndDay))
            return std::nullopt;
        return DaysToDateTime(days);
    }
    return StrToDateTime(v.toString(), settings);
}

// Calendar arithmetic on the wall-clock date and time, so that time zones play no part.
double DateTimeToDays(const QDateTime& value) {
    const qint64 msecs = (value.date().toJulianDay() - DayZero()) * kMsecsPerDay +
                         value.time().msecsSinceStartOfDay();
    return static_cast<double>(msecs) / kMsecsPerDay;
}

QDateTime DaysToDateTime(double days) {
    const qint64 msecs = std::llround(days * kMsecsPerDay);
    const qint64 day = msecs >= 0 ? msecs / kMsecsPerDay : -((-msecs + kMsecsPerDay - 1) / kMsecsPerDay);
    return QDateTime(QDate::fromJulianDay(DayZero() + day),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs - day * kMsecsPerDay)));
}

} // namespace ts
