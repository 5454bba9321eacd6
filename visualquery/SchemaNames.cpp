#include "SchemaNames.h"

#include "TextCompare.h"

void TSchemaNames::SetDatabase(TatDatabase* database) {
    database_ = database;
    ClearTableNames();
}

const QStringList& TSchemaNames::TableNames() {
    if (!tableNames_) {
        ts::TStrings names;
        if (database_)
            database_->RetrieveTablenameList(names);
        tableNames_ = names.Texts();
    }
    return *tableNames_;
}

ts::TStrings TSchemaNames::TableFieldNames(const TatMetaSQL& model, const QString& tableAlias) {
    ts::TStrings names;
    const TatSqlTable* table = tableAlias.isEmpty() ? nullptr : model.FindTable(tableAlias);
    if (!table || !database_)
        return names;
    QString tableName = table->TableName();
    for (const QString& cached : TableNames()) {
        if (ts::SameText(cached, tableName)) {
            tableName = cached;
            break;
        }
    }
    database_->RetrieveFieldNameList(tableName, names);
    return names;
}
