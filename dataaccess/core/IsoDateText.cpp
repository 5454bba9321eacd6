#include "core/IsoDateText.h"

#include <QTimeZone>

namespace ts {

QString ToIsoText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Read digit by digit: grids show a date per cell, and a parser built from a format each time
// costs more than the rest of the cell.
std::optional<QDateTime> FromIsoText(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.size() != 10 && t.size() != 19)
        return std::nullopt;
    auto number = [&t](qsizetype from, qsizetype digits) {
        int value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            if (!t[i].isDigit() || t[i].unicode() > u'9')
                return -1;
            value = value * 10 + (t[i].unicode() - u'0');
        }
        return value;
    };
    if (t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    // A non-digit reads as -1, which QDate takes as a year before 1.
    const int year = number(0, 4);
    if (year < 0)
        return std::nullopt;
    const QDate date(year, number(5, 2), number(8, 2));
    QTime time(0, 0);
    if (t.size() == 19) {
        if (t[10] != u' ' || t[13] != u':' || t[16] != u':')
            return std::nullopt;
        time = QTime(number(11, 2), number(14, 2), number(17, 2));
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

QString ExtendedDateText(const QString& stored) {
    constexpr qsizetype kShownLength = 27; // "YYYY-MM-DD HH:MM:SS.fffffff"
    return (stored.contains(u'.') ? stored : stored + u'.').leftJustified(kShownLength, u'0');
}

} // namespace ts
