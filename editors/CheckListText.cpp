#include "CheckListText.h"

#include "TextCompare.h"

namespace ts {

QString BuildCheckListText(const QStringList& items, const QList<int>& states,
                           const CheckListMarks& marks, const CheckListTextMapping& itemToText) {
    QStringList pieces;
    for (int i = 0; i < items.size(); ++i) {
        if (!(states.value(i) & kCheckedState))
            continue;
        QString piece = items[i];
        if (itemToText)
            itemToText(piece);
        pieces << piece;
    }
    return marks.start + pieces.join(marks.delimiter) + marks.end;
}

QList<int> ParseCheckListText(const QString& text, const QStringList& items, QList<int> states,
                              const CheckListMarks& marks, const CheckListTextMapping& textToItem) {
    QString inner = text;
    for (const QString& mark : {marks.end, marks.start}) {
        const qsizetype at = mark.isEmpty() ? -1 : inner.indexOf(mark);
        if (at >= 0)
            inner.remove(at, mark.size());
    }
    for (int& state : states)
        state &= ~kCheckedState;
    const QStringList pieces =
        marks.delimiter.isEmpty() ? QStringList{inner} : inner.split(marks.delimiter);
    for (QString piece : pieces) {
        if (textToItem)
            textToItem(piece);
        for (int i = 0; i < items.size(); ++i) {
            if (SameText(items[i], piece)) {
                states[i] |= kCheckedState;
                break;
            }
        }
    }
    return states;
}

} // namespace ts
