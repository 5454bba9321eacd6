#include "access/sql/AccessDateFunctions.h"

#include "access/sql/AccessDateText.h"
#include "access/sql/AccessFunctions.h"
#include "Exception.h"
#include "core/RowCursor.h"
#include "TextCompare.h"

#include <QTimeZone>
#include <cmath>

namespace ts {
namespace {

const QDateTime kZero(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());

QVariant Iso(const QDateTime& value) {
    return ToIsoText(value);
}

EDatabaseError BadInterval(const QString& interval) {
    return EDatabaseError(QStringLiteral("Invalid procedure call: unknown interval '%1'.").arg(interval));
}

int SundayBasedWeekday(const QDate& date) {
    return date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7; Access: Sunday 1 .. Saturday 7
}

QDateTime StartOfWeek(const QDateTime& d) {
    return QDateTime(d.date().addDays(1 - SundayBasedWeekday(d.date())), QTime(0, 0), QTimeZone::utc());
}

QDateTime DateAdd(const QString& interval, qint64 n, const QDateTime& d) {
    const QString i = AsciiLowerCase(interval);
    if (i == u"yyyy") return d.addYears(static_cast<int>(n));
    if (i == u"q") return d.addMonths(static_cast<int>(n * 3));
    if (i == u"m") return d.addMonths(static_cast<int>(n));
    if (i == u"y" || i == u"d" || i == u"w") return d.addDays(n);
    if (i == u"ww") return d.addDays(n * 7);
    if (i == u"h") return d.addSecs(n * 3600);
    if (i == u"n") return d.addSecs(n * 60);
    if (i == u"s") return d.addSecs(n);
    throw BadInterval(interval);
}

// Seconds since 1899-12-30, divided into whole units: DateDiff counts unit boundaries crossed.
qint64 Units(const QDateTime& d, qint64 secondsPerUnit) {
    const qint64 s = kZero.secsTo(d);
    return s >= 0 ? s / secondsPerUnit : -((-s + secondsPerUnit - 1) / secondsPerUnit);
}

qint64 DateDiff(const QString& interval, const QDateTime& a, const QDateTime& b) {
    const QString i = AsciiLowerCase(interval);
    if (i == u"yyyy") return b.date().year() - a.date().year();
    if (i == u"q")
        return (b.date().year() - a.date().year()) * 4 + (b.date().month() - 1) / 3 - (a.date().month() - 1) / 3;
    if (i == u"m") return (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month();
    if (i == u"y" || i == u"d") return a.date().daysTo(b.date());
    if (i == u"w") return a.date().daysTo(b.date()) / 7;
    if (i == u"ww") return StartOfWeek(a).date().daysTo(StartOfWeek(b).date()) / 7;
    if (i == u"h") return Units(b, 3600) - Units(a, 3600);
    if (i == u"n") return Units(b, 60) - Units(a, 60);
    if (i == u"s") return Units(b, 1) - Units(a, 1);
    throw BadInterval(interval);
}

qint64 DatePart(const QString& interval, const QDateTime& d) {
    const QString i = AsciiLowerCase(interval);
    const QDate date = d.date();
    if (i == u"yyyy") return date.year();
    if (i == u"q") return (date.month() - 1) / 3 + 1;
    if (i == u"m") return date.month();
    if (i == u"y") return date.dayOfYear();
    if (i == u"d") return date.day();
    if (i == u"w") return SundayBasedWeekday(date);
    if (i == u"ww") {
        const QDateTime jan1(QDate(date.year(), 1, 1), QTime(0, 0), QTimeZone::utc());
        return StartOfWeek(jan1).date().daysTo(StartOfWeek(d).date()) / 7 + 1;
    }
    if (i == u"h") return d.time().hour();
    if (i == u"n") return d.time().minute();
    if (i == u"s") return d.time().second();
    throw BadInterval(interval);
}

QDateTime Now() {
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()),
                     QTimeZone::utc());
}

int FullYear(qint64 y) {
    return static_cast<int>(y >= 0 && y < 30 ? 2000 + y : y >= 30 && y < 100 ? 1900 + y : y);
}

} // namespace

QDateTime DateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double) {
        const double serial = value.toDouble();
        const double days = std::trunc(serial);
        return kZero.addDays(static_cast<qint64>(days))
            .addSecs(std::llround(std::fabs(serial - days) * 86400.0));
    }
    if (const auto parsed = ParseAccessDate(TextOf(value)))
        return *parsed;
    throw EDatabaseError(QStringLiteral("Data type mismatch in criteria expression."));
}

void RegisterDateFunctions(sqlite3* db) {
    DefineNullPropagating(db, "Year", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).date().year())); });
    DefineNullPropagating(db, "Month", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).date().month())); });
    DefineNullPropagating(db, "Day", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).date().day())); });
    DefineNullPropagating(db, "Hour", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).time().hour())); });
    DefineNullPropagating(db, "Minute", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).time().minute())); });
    DefineNullPropagating(db, "Second", 1, [](const QVariantList& a) { return QVariant(qlonglong(DateOf(a[0]).time().second())); });
    DefineNullPropagating(db, "Weekday", 1, [](const QVariantList& a) {
        return QVariant(qlonglong(SundayBasedWeekday(DateOf(a[0]).date())));
    });
    DefineNullPropagating(db, "Weekday", 2, [](const QVariantList& a) {
        const qint64 first = BankersRound(NumberOf(a[1]));
        return QVariant(qlonglong((SundayBasedWeekday(DateOf(a[0]).date()) - first + 7) % 7 + 1));
    });
    DefineFunction(db, "Now", 0, [](const QVariantList&) { return Iso(Now()); });
    DefineFunction(db, "Date", 0, [](const QVariantList&) {
        return Iso(QDateTime(Now().date(), QTime(0, 0), QTimeZone::utc()));
    });
    DefineFunction(db, "Time", 0, [](const QVariantList&) {
        return Iso(QDateTime(kZero.date(), Now().time(), QTimeZone::utc()));
    });
    DefineNullPropagating(db, "DateAdd", 3, [](const QVariantList& a) {
        return Iso(DateAdd(TextOf(a[0]), BankersRound(NumberOf(a[1])), DateOf(a[2])));
    });
    const AccessFunction diff = [](const QVariantList& a) {
        return QVariant(qlonglong(DateDiff(TextOf(a[0]), DateOf(a[1]), DateOf(a[2]))));
    };
    DefineNullPropagating(db, "DateDiff", 3, diff);
    DefineNullPropagating(db, "DatePart", 2, [](const QVariantList& a) {
        return QVariant(qlonglong(DatePart(TextOf(a[0]), DateOf(a[1]))));
    });
    // The first day of the week and week of the year: 0 (the system's) or 1 (Sunday, the week of
    // January 1), the only ones the weeks are counted by.
    const auto datePartFrom = [](const QVariantList& a) {
        for (qsizetype i = 2; i < a.size(); ++i)
            if (const qint64 setting = BankersRound(NumberOf(a[i])); setting != 0 && setting != 1)
                throw EDatabaseError(QStringLiteral("DatePart counts weeks from Sunday and the week of January 1 only."));
        return QVariant(qlonglong(DatePart(TextOf(a[0]), DateOf(a[1]))));
    };
    DefineNullPropagating(db, "DatePart", 3, datePartFrom);
    DefineNullPropagating(db, "DatePart", 4, datePartFrom);
    DefineNullPropagating(db, "DateSerial", 3, [](const QVariantList& a) {
        const QDate date = QDate(FullYear(BankersRound(NumberOf(a[0]))), 1, 1)
                               .addMonths(static_cast<int>(BankersRound(NumberOf(a[1]))) - 1)
                               .addDays(BankersRound(NumberOf(a[2])) - 1);
        return Iso(QDateTime(date, QTime(0, 0), QTimeZone::utc()));
    });
    DefineNullPropagating(db, "CDate", 1, [](const QVariantList& a) { return Iso(DateOf(a[0])); });
}

} // namespace ts
