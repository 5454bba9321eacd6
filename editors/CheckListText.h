#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ts {

// Bit of an item's state word that marks it checked; the low two bits are display states.
inline constexpr int kCheckedState = 8;

struct CheckListMarks {
    QString start = QStringLiteral("[");
    QString delimiter = QStringLiteral(",");
    QString end = QStringLiteral("]");
};

using CheckListTextMapping = std::function<void(QString&)>;

// The checked items in item order, each mapped, between the start and end marks.
QString BuildCheckListText(const QStringList& items, const QList<int>& states,
                           const CheckListMarks& marks, const CheckListTextMapping& itemToText);

// New state words for a text: every item unchecked, then each piece that (mapped) names an
// item, without regard to case, checks the first such item. Other pieces are ignored.
QList<int> ParseCheckListText(const QString& text, const QStringList& items, QList<int> states,
                              const CheckListMarks& marks, const CheckListTextMapping& textToItem);

} // namespace ts
