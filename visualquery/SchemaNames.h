#pragma once

#include "StringList.h"
#include "atDatabase.h"
#include "atMetaSQL.h"

#include <QPointer>
#include <optional>

// The names the builder offers from its database: the table names, read on first use and kept
// until the database changes or the cache is cleared, and the fields of a model's tables.
class TSchemaNames {
public:
    TatDatabase* Database() const { return database_; }
    void SetDatabase(TatDatabase* database);

    const QStringList& TableNames();
    // The database's fields (names and types) of the model's table with that alias, asked
    // under the cache's form of its name; empty without such a table or without a database.
    ts::TStrings TableFieldNames(const TatMetaSQL& model, const QString& tableAlias);
    void ClearTableNames() { tableNames_.reset(); }

private:
    QPointer<TatDatabase> database_;
    std::optional<QStringList> tableNames_;
};
