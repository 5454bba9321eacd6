// What the rows of the query tree carry.
#include "QueryTreeNodes.h"

#include "QueryEditor.h"

#include <QTreeWidgetItem>

namespace {

constexpr int kSerialRole = Qt::UserRole + 0x4F42;
constexpr int kSectionRole = Qt::UserRole + 0x4F43;

class NewItemMarkerObject : public ts::TPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TNewItemMarker"); }
};

} // namespace

TQueryHandle NodeHandle(const QTreeWidgetItem* node) {
    if (!node)
        return {};
    return {node->data(0, kSerialRole).value<quint64>(), node->data(0, kSectionRole).toInt()};
}

void SetNodeHandle(QTreeWidgetItem* node, const TQueryHandle& handle) {
    node->setData(0, kSerialRole, QVariant::fromValue(handle.serial));
    node->setData(0, kSectionRole, handle.section);
}

ts::TPersistent* NodeObject(const TatQueryEditor& editor, const QTreeWidgetItem* node) {
    const TQueryHandle handle = NodeHandle(node);
    if (handle == TQueryHandle::NewEntry())
        return NewItemMarker();
    return editor.Resolve(handle);
}

ts::TPersistent* NewItemMarker() {
    static NewItemMarkerObject marker;
    return &marker;
}

bool ItemActive(const ts::TPersistent* item) {
    if (const auto* table = dynamic_cast<const TatSqlTable*>(item))
        return table->Active();
    if (const auto* field = dynamic_cast<const TatSqlBaseField*>(item))
        return field->Active();
    if (const auto* condition = dynamic_cast<const TatSQLCondition*>(item))
        return condition->StoredActive();
    if (const auto* param = dynamic_cast<const TatParamDef*>(item))
        return param->Active();
    return true;
}
