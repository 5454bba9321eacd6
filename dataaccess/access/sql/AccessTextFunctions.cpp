#include "access/sql/AccessFunctions.h"
#include "core/RowCursor.h"
#include "TextCompare.h"

namespace ts {
namespace {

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
    DefineNullPropagating(db, "UCase", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0]).toUpper()); });
    DefineNullPropagating(db, "LCase", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0]).toLower()); });
    DefineNullPropagating(db, "Len", 1, [](const QVariantList& a) { return QVariant(qlonglong(TextOf(a[0]).size())); });
    DefineNullPropagating(db, "ts_Left", 2, [](const QVariantList& a) { return QVariant(TextOf(a[0]).left(Count(a[1]))); });
    DefineNullPropagating(db, "ts_Right", 2, [](const QVariantList& a) { return QVariant(TextOf(a[0]).right(Count(a[1]))); });
    DefineNullPropagating(db, "Mid", 2, [](const QVariantList& a) {
        return QVariant(TextOf(a[0]).mid(std::max<qsizetype>(Count(a[1]), 1) - 1));
    });
    DefineNullPropagating(db, "Mid", 3, [](const QVariantList& a) {
        return QVariant(TextOf(a[0]).mid(std::max<qsizetype>(Count(a[1]), 1) - 1, Count(a[2])));
    });
    DefineNullPropagating(db, "InStr", 2, [](const QVariantList& a) { return InStr(a, 1); });
    DefineNullPropagating(db, "InStr", 3, [](const QVariantList& a) { return InStr(a, Count(a[0])); });
    DefineNullPropagating(db, "Trim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), true, true)); });
    DefineNullPropagating(db, "LTrim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), true, false)); });
    DefineNullPropagating(db, "RTrim", 1, [](const QVariantList& a) { return QVariant(TrimSpaces(TextOf(a[0]), false, true)); });
    DefineNullPropagating(db, "Replace", 3, [](const QVariantList& a) {
        const QString find = TextOf(a[1]);
        QString text = TextOf(a[0]);
        return QVariant(find.isEmpty() ? text : text.replace(find, TextOf(a[2]), Qt::CaseInsensitive));
    });
    DefineNullPropagating(db, "CStr", 1, [](const QVariantList& a) { return QVariant(TextOf(a[0])); });
}

} // namespace ts
