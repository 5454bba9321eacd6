#pragma once

#include "FieldDef.h"
#include "LoaderLimits.h"
#include "RowCursor.h"
#include "WarningLog.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace ts {

class SqlEngine;
struct TableDefinition;

// A database connection in the role of the platform's ADO connection. The connection string
// ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;...") selects the engine and the file;
// Access files are read through the isolated loader program and queried read-only, SQLite files
// are queried natively and read-write. Every failure throws EDatabaseError.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    QString ConnectionString() const { return connectionString_; }
    // Closes an open connection first: the new string names another database.
    void SetConnectionString(const QString& value);

    bool Connected() const { return engine_ != nullptr; }
    void SetConnected(bool value);
    void Open();
    void Close();

    // The functions below open the connection when it is not open yet.
    QStringList GetTableNames();                      // user tables and views, catalog order
    QStringList GetFieldNames(const QString& table);  // in column order
    FieldDefs GetFieldDefs(const QString& table);
    // The statements that make an empty copy of the table in another SQLite file.
    TableDefinition GetTableDefinition(const QString& table);

    // Prepares one statement of Access SQL; the cursor reports whether it returns rows.
    std::unique_ptr<RowCursor> Prepare(const QString& sql);
    // Runs a statement that returns no rows; the number of rows it changed.
    int Execute(const QString& sql);

    // Messages the Access reader passed on (short reads, damaged pages), oldest first; after an
    // open that failed, what it said until then.
    QStringList Warnings() const;
    // Whether rows or tables of the file could not be read, so that answers may be incomplete.
    bool DataLost() const;

    const LoaderLimits& Limits() const { return limits_; }
    void SetLimits(const LoaderLimits& limits) { limits_ = limits; }

Q_SIGNALS:
    // When the connection closes (Connected() is false already): datasets on it close their
    // cursors before the engine and its files go.
    void Disconnected();

private:
    QString connectionString_;
    LoaderLimits limits_;
    std::shared_ptr<SqlEngine> engine_;
    WarningLog failedOpen_;
};

} // namespace ts
