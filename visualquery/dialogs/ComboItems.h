#pragma once

#include <QString>

class QComboBox;

namespace ts {
class TPersistent;
class TStrings;
} // namespace ts

// The object slot of combo box items: a number (a field type, a connector code) or an object of
// the query (a table, a field, a parameter).
void AddNumberedItem(QComboBox& combo, const QString& text, qint64 number);
qint64 ItemNumber(const QComboBox& combo, int index);
void AddObjectItem(QComboBox& combo, const QString& text, ts::TPersistent* object);
ts::TPersistent* ItemObject(const QComboBox& combo, int index);

// Replaces the items by the entries of a string list, numbers included, with none chosen.
void AssignItems(QComboBox& combo, const ts::TStrings& list);

// The first item whose text equals `text` without regard to case; -1 for none.
int FindItemText(const QComboBox& combo, const QString& text);

// The item the user chose: the current one while the box shows its text; -1 when the text was
// typed over or nothing is chosen.
int ChosenIndex(const QComboBox& combo);
ts::TPersistent* ChosenObject(const QComboBox& combo);
// Chooses an item; its text replaces what was typed.
void ChooseItem(QComboBox& combo, int index);

// Lets the list that drops down show every item whole, however narrow the box; after filling it.
void FitPopupToItems(QComboBox& combo);
