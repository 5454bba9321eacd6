#include "ComboItems.h"

#include "Persistent.h"
#include "StringList.h"
#include "TextCompare.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int kNumberRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

void AddNumberedItem(QComboBox& combo, const QString& text, qint64 number) {
    combo.addItem(text, number);
}

qint64 ItemNumber(const QComboBox& combo, int index) {
    return combo.itemData(index, kNumberRole).toLongLong();
}

void AddObjectItem(QComboBox& combo, const QString& text, ts::TPersistent* object) {
    combo.addItem(text);
    combo.setItemData(combo.count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(object)),
                      kObjectRole);
}

ts::TPersistent* ItemObject(const QComboBox& combo, int index) {
    return reinterpret_cast<ts::TPersistent*>(combo.itemData(index, kObjectRole).value<quintptr>());
}

void AssignItems(QComboBox& combo, const ts::TStrings& list) {
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (int i = 0; i < list.Count(); ++i)
        AddNumberedItem(combo, list.Strings(i), list.Objects(i));
    combo.setCurrentIndex(-1);
    if (combo.isEditable())
        combo.setEditText(QString());
}

int FindItemText(const QComboBox& combo, const QString& text) {
    for (int i = 0; i < combo.count(); ++i) {
        if (ts::SameText(combo.itemText(i), text))
            return i;
    }
    return -1;
}

int ChosenIndex(const QComboBox& combo) {
    const int index = combo.currentIndex();
    if (index < 0 || (combo.isEditable() && combo.currentText() != combo.itemText(index)))
        return -1;
    return index;
}

ts::TPersistent* ChosenObject(const QComboBox& combo) {
    const int index = ChosenIndex(combo);
    return index < 0 ? nullptr : ItemObject(combo, index);
}

void ChooseItem(QComboBox& combo, int index) {
    combo.setCurrentIndex(index);
    if (combo.isEditable() && combo.currentText() != combo.itemText(index))
        combo.setEditText(combo.itemText(index));
}

void FitPopupToItems(QComboBox& combo) {
    QAbstractItemView* view = combo.view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                          view->verticalScrollBar()->sizeHint().width());
}
