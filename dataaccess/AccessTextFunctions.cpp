#include "AccessFunctions.h"
#include "RowCursor.h"
#include "TextCompare.h"

namespace ts {
namespace {

// Access's text functions give Null for a Null argument.
void DefineText(sqlite3* db, const char* name, int argCount, const AccessFunction& f) {
    DefineFunction(db, name, argCount, [f](const QVariantList& a) {
        return AnyNull(a) ? NullValue() : f(a);
    });
}

qsizetype Count(const QVariant& v) {
    return static_cast<qsizetype>(std::max<qint64>(0, BankersRound(NumberOf(v))));
}

QVariant InStr(const QVariantList& a, qsizetype start) {
    const QString text = TextOf(a[a.size() - 2]), sought = TextOf(a[a.size() - 1]);
    if (start < 1 || start > text.size() + 1)
        return qlonglong(0);
    return qlonglong(AsciiUpperCase(text).indexOf(AsciiUpperCase(sought), start - 1) + 1);
}

QString TrimSpaces(QString text, bool left, bool right) {
    qsizetype from = 0, to = text.size();
    while (left && from < to && text[from] == u' ')
        ++from;
    while (right && to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

void RegisterTextFunctions(sqlite3* db) {
    DefineText(db, "UCase", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0]).toUpper()); });
    DefineText(db, "LCase", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0]).toLower()); });
    DefineText(db, "Len", 1, [](const QVariantList& a) { return QVariant(qlonglong(TextOf(a[0]).size())); });
    DefineText(db, "ts_Left", 2, [](const QVariantList& a) { return QVariant(TextOf(a[0]).left(Count(a[1]))); });
    DefineText(db, "ts_Right", 2, [](const QVariantList& a) { return QVariant(TextOf(a[0]).right(Count(a[1]))); });
    DefineText(db, "Mid", 2, [](const QVariantList& a) {
        return QVariant(TextOf(a[0]).mid(std::max<qsizetype>(Count(a[1]), 1) - 1));
    });
    DefineText(db, "Mid", 3, [](const QVariantList& a) {
        return QVariant(TextOf(a[0]).mid(std::max<qsizetype>(Count(a[1]), 1) - 1, Count(a[2])));
    });
    DefineText(db, "InStr", 2, [](const QVariantList& a) { return InStr(a, 1); });
    DefineText(db, "InStr", 3, [](const QVariantList& a) { return InStr(a, Count(a[0])); });
    DefineText(db, "Trim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), true, true)); });
    DefineText(db, "LTrim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), true, false)); });
    DefineText(db, "RTrim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), false, true)); });
    DefineText(db, "Replace", 3, [](const QVariantList& a) {
        const QString find = TextOf(a[1]);
        QString text = TextOf(a[0]);
        return QVariant(find.isEmpty() ? text : text.replace(find, TextOf(a[2]), Qt::CaseInsensitive));
    });
    DefineText(db, "CStr", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0])); });
}

} // namespace ts
