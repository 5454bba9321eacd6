#pragma once

#include "core/AccessTable.h"
#include "core/FieldDef.h"
#include "core/SavedQuery.h"
#include "core/WarningLog.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

namespace ts {

class RowCursor;

// What makes an empty standalone copy of a table in another database.
struct TableDefinition {
    QStringList createSql; // SQLite's CREATE TABLE (or VIEW) first, then its indexes
    bool view = false;     // no rows of its own
    // The table as an Access file records it, text sizes in characters; none for other databases.
    std::optional<AccessTable> accessTable;
};

// What an open connection works with: the database's catalog and its statements. Every failure
// throws EDatabaseError.
class DatabaseEngine {
public:
    virtual ~DatabaseEngine();

    virtual QStringList TableNames() const = 0;
    // Throws EDatabaseError naming the table when there is no such table.
    virtual FieldDefs FieldDefsOf(const QString& table) = 0;
    // Throws EDatabaseError naming the table when there is no such table.
    virtual TableDefinition DefinitionOf(const QString& table) = 0;

    // Prepares one statement in the engine's language; tables it reads are ready when this
    // returns.
    virtual std::unique_ptr<RowCursor> Prepare(const QString& sql) = 0;

    // The file's saved queries, hidden ones too, catalog order; none when the database has none.
    virtual QList<SavedQuery> SavedQueries() { return {}; }
    // The values the saved queries' parameters take from now on, by name in lower case.
    virtual void SetParameterValues(const QHash<QString, QString>&) {}

    QStringList Warnings() const { return warnings_.Lines(); }
    // Whether rows or tables of the database could not be read: answers may be incomplete.
    bool DataLost() const { return dataLost_; }

protected:
    void AddWarnings(const WarningLog& warnings) { warnings_.Append(warnings); }
    // A warning that rows or tables could not be read.
    void AddLoss(const QString& warning) {
        warnings_.Add(warning);
        dataLost_ = true;
    }

private:
    WarningLog warnings_;
    bool dataLost_ = false;
};

} // namespace ts
