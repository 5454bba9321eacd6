#include "access/sql/AccessDateText.h"
#include "access/sql/AccessFunctions.h"
#include "Exception.h"
#include "core/RowCursor.h"

#include <cmath>

namespace ts {
namespace {

QVariant WholeInRange(double value, double low, double high) {
    const qint64 n = BankersRound(value);
    if (n < low || n > high)
        throw EDatabaseError(QStringLiteral("Overflow"));
    return qlonglong(n);
}

// The number a text begins with, as Val reads it: blanks are skipped, reading stops at the
// first character that cannot continue a number.
double LeadingNumber(const QString& text) {
    QString digits;
    bool dot = false, exponent = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c.isDigit() || ((c == u'-' || c == u'+') && (digits.isEmpty() || digits.endsWith(u'E'))))
            digits += c;
        else if (c == u'.' && !dot && !exponent)
            dot = true, digits += c;
        else if ((c == u'e' || c == u'E') && !exponent && !digits.isEmpty())
            exponent = true, digits += u'E';
        else
            break;
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != u'.')
        digits.chop(1);
    return digits.toDouble();
}

} // namespace

void RegisterNumberFunctions(sqlite3* db) {
    DefineNullPropagating(db, "CInt", 1, [](const QVariantList& a) { return WholeInRange(NumberOf(a[0]), -32768, 32767); });
    DefineNullPropagating(db, "CLng", 1, [](const QVariantList& a) {
        return WholeInRange(NumberOf(a[0]), -2147483648.0, 2147483647.0);
    });
    // Currency keeps four decimals, rounded half to even.
    DefineNullPropagating(db, "CCur", 1, [](const QVariantList& a) {
        const double value = NumberOf(a[0]);
        if (std::fabs(value) > 922337203685477.0)
            throw EDatabaseError(QStringLiteral("Overflow"));
        return QVariant(std::nearbyint(value * 10000.0) / 10000.0);
    });
    DefineNullPropagating(db, "CDbl", 1, [](const QVariantList& a) { return QVariant(NumberOf(a[0])); });
    DefineNullPropagating(db, "CBool", 1, [](const QVariantList& a) { return QVariant(NumberOf(a[0]) != 0 ? 1 : 0); });
    DefineNullPropagating(db, "Val", 1, [](const QVariantList& a) { return QVariant(LeadingNumber(TextOf(a[0]))); });
    DefineNullPropagating(db, "Int", 1, [](const QVariantList& a) { return QVariant(std::floor(NumberOf(a[0]))); });
    DefineNullPropagating(db, "Fix", 1, [](const QVariantList& a) { return QVariant(std::trunc(NumberOf(a[0]))); });
    DefineNullPropagating(db, "Abs", 1, [](const QVariantList& a) {
        return a[0].typeId() == QMetaType::LongLong ? QVariant(qlonglong(std::llabs(a[0].toLongLong())))
                                                    : QVariant(std::fabs(NumberOf(a[0])));
    });
    DefineNullPropagating(db, "Sgn", 1, [](const QVariantList& a) {
        const double d = NumberOf(a[0]);
        return QVariant(qlonglong(d > 0 ? 1 : d < 0 ? -1 : 0));
    });
    DefineNullPropagating(db, "Round", 1, [](const QVariantList& a) { return QVariant(double(BankersRound(NumberOf(a[0])))); });
    DefineNullPropagating(db, "Round", 2, [](const QVariantList& a) {
        const double scale = std::pow(10.0, BankersRound(NumberOf(a[1])));
        return QVariant(std::nearbyint(NumberOf(a[0]) * scale) / scale);
    });
}

} // namespace ts
