// The pick lists of the query tree's menu links.
#include "atVisualQuery.h"

#include "atDatabase.h"

void TatVisualQuery::FillLinkList(QTreeWidgetItem* node, const QString& href, QStringList& values,
                                  bool& doPopup) {
    (void)node; (void)href; // TODO(tree)
    doPopup = !values.isEmpty();
}

const QStringList& TatVisualQuery::TableNameCache() {
    if (!tableNameCache_) {
        ts::TStrings names;
        if (database_)
            database_->RetrieveTablenameList(names);
        tableNameCache_ = names.Texts();
    }
    return *tableNameCache_;
}

void TatVisualQuery::ClearTableNameCache() { tableNameCache_.reset(); }
