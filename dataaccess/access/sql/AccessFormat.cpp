#include "access/sql/AccessFormat.h"

#include "access/sql/AccessDateFunctions.h"
#include "access/sql/AccessDateText.h"
#include "access/sql/AccessFunctions.h"
#include "core/RowCursor.h"
#include "TextCompare.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace ts {
namespace {

struct Named {
    const char* name;
    const char* pattern;
};

constexpr Named kNamedDates[] = {
    {"general date", ""}, // date alone, or date and time when there is a time
    {"long date", "dddd, mmmm d, yyyy"}, {"medium date", "dd-mmm-yy"}, {"short date", "m/d/yyyy"},
    {"long time", "h:nn:ss AM/PM"}, {"medium time", "hh:nn AM/PM"}, {"short time", "hh:nn"},
};

constexpr Named kNamedNumbers[] = {
    {"currency", "$#,##0.00;($#,##0.00)"}, {"fixed", "0.00"}, {"standard", "#,##0.00"},
    {"percent", "0.00%"}, {"scientific", "0.00E+00"}, {"general number", ""},
};

const char* NamedPattern(const QString& pattern, const Named* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (SameText(pattern, QString::fromLatin1(table[i].name)))
            return table[i].pattern;
    return nullptr;
}

bool StartsWithText(const QString& s, qsizetype i, const char* token) {
    return SameText(QStringView(s).mid(i, qstrlen(token)), QString::fromLatin1(token));
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

bool IsDatePattern(const QString& pattern) {
    if (NamedPattern(pattern, kNamedDates, std::size(kNamedDates)))
        return true;
    if (NamedPattern(pattern, kNamedNumbers, std::size(kNamedNumbers)) || SameText(pattern, u"Yes/No") ||
        SameText(pattern, u"True/False") || SameText(pattern, u"On/Off"))
        return false;
    for (const QChar c : pattern) {
        const QChar l = c.toLower();
        if (l == u'0' || l == u'#')
            return false;
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'q')
            return true;
    }
    return false;
}

QString FormatNumberSection(double value, const QString& section) {
    // The literal text around the digit placeholders stays as written.
    const qsizetype first = section.indexOf(QRegularExpression(QStringLiteral("[0#.]")));
    if (first < 0)
        return section;
    qsizetype last = first;
    for (qsizetype i = first; i < section.size(); ++i)
        if (QStringLiteral("0#.,").contains(section[i]))
            last = i;
    const QString prefix = section.left(first), suffix = section.mid(last + 1);
    const QString digits = section.mid(first, last - first + 1);
    if (suffix.contains(u'%'))
        value *= 100;
    const qsizetype dot = digits.indexOf(u'.');
    const QString whole = dot < 0 ? digits : digits.left(dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    const int required = static_cast<int>(fraction.count(u'0'));
    const int optional = static_cast<int>(fraction.count(u'#'));
    const int minWhole = static_cast<int>(whole.count(u'0'));
    QString text = QString::number(std::fabs(value), 'f', required + optional);
    if (optional > 0) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') - 1 > required)
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    QString intPart = text.section(u'.', 0, 0);
    const QString fracPart = text.contains(u'.') ? text.section(u'.', 1) : QString();
    if (intPart == u"0" && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(u'0');
    if (whole.contains(u','))
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    return prefix + intPart + (fracPart.isEmpty() ? QString() : u'.' + fracPart) + suffix;
}

} // namespace

QString FormatNumber(double value, const QString& pattern) {
    const char* named = NamedPattern(pattern, kNamedNumbers, std::size(kNamedNumbers));
    const QString p = named ? QString::fromLatin1(named) : pattern;
    if (p.isEmpty())
        return TextOf(value);
    if (SameText(p, u"Yes/No"))
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (SameText(p, u"True/False"))
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (SameText(p, u"On/Off"))
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    if (p.contains(u'E') && named)
        return QString::number(value, 'E', 2).replace(QStringLiteral("E+0"), QStringLiteral("E+"));
    const QStringList sections = p.split(u';');
    if (value < 0 && sections.size() > 1)
        return FormatNumberSection(-value, sections[1]);
    if (value == 0 && sections.size() > 2)
        return FormatNumberSection(value, sections[2]);
    const QString text = FormatNumberSection(value, sections[0]);
    return value < 0 ? u'-' + text : text;
}

QString FormatDate(const QDateTime& value, const QString& pattern) {
    const char* named = NamedPattern(pattern, kNamedDates, std::size(kNamedDates));
    QString p = named ? QString::fromLatin1(named) : pattern;
    if (p.isEmpty())
        p = value.time() == QTime(0, 0) ? QStringLiteral("m/d/yyyy") : QStringLiteral("m/d/yyyy h:nn:ss AM/PM");
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale c = QLocale::c();
    const bool twelveHour = p.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive);
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int hour = twelveHour ? hour12 : t.hour();
    QString out;
    bool afterHour = false; // "m" after an hour means minutes
    for (qsizetype i = 0; i < p.size();) {
        auto take = [&](const char* token, const QString& text) {
            if (!StartsWithText(p, i, token))
                return false;
            out += text;
            i += qstrlen(token);
            return true;
        };
        if (p[i] == u'"') {
            const qsizetype close = p.indexOf(u'"', i + 1);
            out += p.mid(i + 1, (close < 0 ? p.size() : close) - i - 1);
            i = close < 0 ? p.size() : close + 1;
            continue;
        }
        if (p[i] == u'\\' && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        if (take("dddd", c.dayName(d.dayOfWeek())) || take("ddd", c.dayName(d.dayOfWeek(), QLocale::ShortFormat)) ||
            take("dd", TwoDigits(d.day())) || take("d", QString::number(d.day())) ||
            take("yyyy", QString::number(d.year())) || take("yy", TwoDigits(d.year() % 100)) ||
            take("y", QString::number(d.dayOfYear())) || take("q", QString::number((d.month() - 1) / 3 + 1)) ||
            take("ww", QString::number((d.dayOfYear() - 1) / 7 + 1)) ||
            take("w", QString::number(d.dayOfWeek() % 7 + 1)) ||
            take("nn", TwoDigits(t.minute())) || take("n", QString::number(t.minute())) ||
            take("ss", TwoDigits(t.second())) || take("s", QString::number(t.second())) ||
            take("AM/PM", t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))) {
            afterHour = false;
            continue;
        }
        if (take("hh", TwoDigits(hour)) || take("h", QString::number(hour))) {
            afterHour = true;
            continue;
        }
        if (afterHour && (take("mm", TwoDigits(t.minute())) || take("m", QString::number(t.minute())))) {
            afterHour = false;
            continue;
        }
        if (take("mmmm", c.monthName(d.month())) || take("mmm", c.monthName(d.month(), QLocale::ShortFormat)) ||
            take("mm", TwoDigits(d.month())) || take("m", QString::number(d.month())))
            continue;
        out += p[i++];
    }
    return out;
}

void RegisterFormatFunction(sqlite3* db) {
    const AccessFunction format = [](const QVariantList& a) -> QVariant {
        if (IsNullValue(a[0]))
            return NullValue();
        const QString pattern = a.size() > 1 && !IsNullValue(a[1]) ? TextOf(a[1]) : QString();
        if (pattern.isEmpty())
            return TextOf(a[0]);
        const bool numeric = a[0].typeId() == QMetaType::LongLong || a[0].typeId() == QMetaType::Double;
        if (!numeric && FromIsoText(TextOf(a[0])))
            return FormatDate(*FromIsoText(TextOf(a[0])), pattern);
        if (numeric && IsDatePattern(pattern))
            return FormatDate(DateOf(a[0]), pattern);
        bool isNumber = numeric;
        const double number = numeric ? a[0].toDouble() : TextOf(a[0]).trimmed().toDouble(&isNumber);
        if (isNumber)
            return FormatNumber(number, pattern);
        if (pattern == u">")
            return TextOf(a[0]).toUpper();
        if (pattern == u"<")
            return TextOf(a[0]).toLower();
        return TextOf(a[0]);
    };
    DefineFunction(db, "Format", 1, format);
    DefineFunction(db, "Format", 2, format);
}

} // namespace ts
