#pragma once

#include "QueryHandle.h"

class QTreeWidgetItem;
class TatQueryEditor;

// What the rows of the query tree carry: the handle of what they stand for.
TQueryHandle NodeHandle(const QTreeWidgetItem* node);
void SetNodeHandle(QTreeWidgetItem* node, const TQueryHandle& handle);

// What a row stands for: an item, a collection, the definition, the new-item marker or none
// (also when its item is gone).
ts::TPersistent* NodeObject(const TatQueryEditor& editor, const QTreeWidgetItem* node);
// The data object of the "(new ...)" entries: no item yet.
ts::TPersistent* NewItemMarker();

// The Active flag a row's check box shows; true for objects without one.
bool ItemActive(const ts::TPersistent* item);
