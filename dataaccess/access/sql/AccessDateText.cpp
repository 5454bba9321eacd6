#include "access/sql/AccessDateText.h"

#include "TextCompare.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace ts {
namespace {

const QDate kZeroDate(1899, 12, 30);

int MonthByName(QStringView name) {
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString lower = AsciiLowerCase(name);
    if (lower.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (lower.startsWith(QLatin1String(names[m])) &&
            QLocale::c().monthName(m + 1).toLower().startsWith(lower))
            return m + 1;
    return 0;
}

int FullYear(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QTime> ParseTime(const QString& text) {
    static const QRegularExpression time(
        QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM|A|P)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = (h % 12) + (half.startsWith(u'P') ? 12 : 0);
    }
    QTime t(h, m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

std::optional<QDate> ParseDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$)"));
    static const QRegularExpression us(QStringLiteral(R"(^(\d{1,2})[-/.](\d{1,2})[-/.](\d{2}|\d{4})$)"));
    static const QRegularExpression dayMonthName(
        QStringLiteral(R"(^(\d{1,2})[-\s/]+([A-Za-z]+)\.?[-\s/,]+(\d{2}|\d{4})$)"));
    static const QRegularExpression monthNameDay(
        QStringLiteral(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{2}|\d{4})$)"));
    QDate date;
    if (auto m = iso.match(text); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (auto m = us.match(text); m.hasMatch())
        date = QDate(FullYear(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt());
    else if (auto m = dayMonthName.match(text); m.hasMatch())
        date = QDate(FullYear(m.captured(3)), MonthByName(m.captured(2)), m.captured(1).toInt());
    else if (auto m = monthNameDay.match(text); m.hasMatch())
        date = QDate(FullYear(m.captured(3)), MonthByName(m.captured(1)), m.captured(2).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDateTime> ParseAccessDate(QStringView text) {
    const QString t = text.trimmed().toString().simplified();
    if (auto iso = FromIsoText(t))
        return iso;
    if (auto time = ParseTime(t))
        return QDateTime(kZeroDate, *time, QTimeZone::utc());
    static const QRegularExpression withTime(
        QStringLiteral(R"(^(.*?)\s+(\d{1,2}:\d{1,2}(?::\d{1,2})?\s*(?:AM|PM|A|P)?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    QString datePart = t;
    QTime time(0, 0);
    if (auto m = withTime.match(t); m.hasMatch()) {
        const auto parsed = ParseTime(m.captured(2));
        if (!parsed)
            return std::nullopt;
        datePart = m.captured(1);
        time = *parsed;
    }
    const auto date = ParseDate(datePart);
    if (!date)
        return std::nullopt;
    return QDateTime(*date, time, QTimeZone::utc());
}

} // namespace ts
