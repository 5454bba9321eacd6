#pragma once

#include "FieldDef.h"
#include "SavedQuery.h"
#include "WarningLog.h"
#include "WorkControl.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

namespace ts {

class RowCursor;
class SqliteDatabase;

// What makes an empty standalone copy of a table in another SQLite file.
struct TableDefinition {
    QStringList createSql; // CREATE TABLE (or VIEW) first, then its indexes
    bool view = false;     // no rows of its own
};

// What an open connection works with: a SQLite database that runs the Access SQL of the
// statements, and the catalog of the file behind it.
class SqlEngine {
public:
    virtual ~SqlEngine();

    virtual QStringList TableNames() const = 0;
    // Throws EDatabaseError naming the table when there is no such table.
    virtual FieldDefs FieldDefsOf(const QString& table) = 0;
    // Throws EDatabaseError naming the table when there is no such table.
    virtual TableDefinition DefinitionOf(const QString& table) = 0;

    // The file's saved queries, hidden ones too, catalog order; none when the database has none.
    virtual QList<SavedQuery> SavedQueries() { return {}; }
    // The values the saved queries' parameters take from now on, by name in lower case.
    virtual void SetParameterValues(const QHash<QString, QString>&) {}

    // Translates one statement of Access SQL and prepares it; tables it reads are ready when
    // this returns.
    std::unique_ptr<RowCursor> Prepare(const QString& accessSql);

    // The names of the columns a statement returns, without running it or reading any rows.
    QStringList ColumnNamesOf(const QString& accessSql);
    // Its columns' names as Access gives them: a name that several columns share is qualified by
    // the table of each ("Customers.CompanyName").
    QStringList DistinctColumnNamesOf(const QString& accessSql);

    QStringList Warnings() const { return warnings_.Lines(); }
    // Whether rows or tables of the file could not be read: answers may be incomplete.
    bool DataLost() const { return dataLost_; }

protected:
    // A statement fails soon after `monitor` (when given) is cancelled.
    SqlEngine(std::shared_ptr<SqliteDatabase> database, std::shared_ptr<const WorkMonitor> monitor);

    // Called with the statement's read-only flag and the tables it refers to, before it runs.
    virtual void BeforeRun(bool readOnly, const QSet<QString>& tables) = 0;
    // Denies statements the engine never runs (attaching other files to an Access database).
    virtual bool Allows(int action) const = 0;
    // Makes the work table of a table the file has, on the first statement that names it; false
    // when there is no such table to make.
    virtual bool MakeTable(const QString&) { return false; }
    // What to say instead of "no such table" for a table the file has but could not give.
    virtual QString MissingTableMessage(const QString&) const { return {}; }
    // The collation ORDER BY sorts text by; empty for the database's own.
    virtual QString TextCollation() const { return {}; }

    SqliteDatabase& Database() const { return *database_; }
    void AddWarnings(const WarningLog& warnings) { warnings_.Append(warnings); }
    // A warning that rows or tables could not be read.
    void AddLoss(const QString& warning) {
        warnings_.Add(warning);
        dataLost_ = true;
    }

private:
    // Translates and prepares a statement, making the work tables it names; `tables` gets the
    // tables it reads or writes.
    std::unique_ptr<RowCursor> Compile(const QString& accessSql, QSet<QString>& tables);

    std::shared_ptr<SqliteDatabase> database_;
    std::shared_ptr<const WorkMonitor> monitor_;
    WarningLog warnings_;
    bool dataLost_ = false;
};

} // namespace ts
