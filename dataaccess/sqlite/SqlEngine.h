#pragma once

#include "core/DatabaseEngine.h"
#include "core/WorkControl.h"

#include <QSet>
#include <QStringList>
#include <memory>

namespace ts {

class SqliteDatabase;
class SqliteRowCursor;

// An engine over a SQLite database that runs the Access SQL of the statements, and the catalog
// of the file behind it.
class SqlEngine : public DatabaseEngine {
public:
    ~SqlEngine() override;

    // Translates one statement of Access SQL and prepares it; tables it reads are ready when
    // this returns.
    std::unique_ptr<RowCursor> Prepare(const QString& accessSql) override;

    // The names of the columns a statement returns, without running it or reading any rows.
    QStringList ColumnNamesOf(const QString& accessSql);
    // Its columns' names as Access gives them (AccessColumnNames): a name that several columns
    // share is qualified by the table as the statement names it ("e1.CompanyName").
    QStringList DistinctColumnNamesOf(const QString& accessSql);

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
    // Whether a statement may name the table: false for the engine's own tables, which answer
    // as if there were no such table.
    virtual bool Shows(const QString&) const { return true; }
    // What to say instead of "no such table" for a table the file has but could not give.
    virtual QString MissingTableMessage(const QString&) const { return {}; }
    // Said after "no such table" or "no such column" when the database may lack what the
    // statement names because it is damaged; empty when it is sound.
    virtual QString DamageNote() const { return {}; }
    // The collation ORDER BY sorts text by; empty for the database's own.
    virtual QString TextCollation() const { return {}; }

    SqliteDatabase& Database() const { return *database_; }

private:
    QString WithDamageNote(const QString& error) const;
    // Translates and prepares a statement, making the work tables it names; `tables` gets the
    // tables it reads or writes.
    std::unique_ptr<SqliteRowCursor> Compile(const QString& accessSql, QSet<QString>& tables);

    std::shared_ptr<SqliteDatabase> database_;
    std::shared_ptr<const WorkMonitor> monitor_;
};

} // namespace ts
