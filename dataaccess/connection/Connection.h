#pragma once

#include "cache/ConvertedCache.h"
#include "core/FieldDef.h"
#include "access/LoaderLimits.h"
#include "core/RowCursor.h"
#include "core/SavedQuery.h"
#include "core/WarningLog.h"
#include "core/WorkControl.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace ts {

class DatabaseEngine;
struct TableDefinition;

// A database connection in the role of the platform's ADO connection. The connection string
// ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;...") selects the engine and the file;
// Access files are read through the isolated loader program and queried read-only, SQLite files
// are queried natively and read-write; "Provider=Tablescope.Server;Data Source=<url>" connects to
// a PostgreSQL or MariaDB server, whose statements are its own SQL. Every failure throws
// EDatabaseError.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    QString ConnectionString() const { return connectionString_; }
    // Closes an open connection first: the new string names another database.
    void SetConnectionString(const QString& value);

    // The password of a server connection, asked of the user: kept in memory only, never in the
    // connection string. Empty for the client library's own sources (environment, password files).
    void SetPassword(const QString& password) { password_ = password; }

    bool Connected() const { return engine_ != nullptr; }
    void SetConnected(bool value);
    void Open();
    void Close();

    // The functions below open the connection when it is not open yet.
    QStringList GetTableNames();                      // user tables and views, catalog order
    QStringList GetFieldNames(const QString& table);  // in column order
    FieldDefs GetFieldDefs(const QString& table);
    // The file's saved queries, hidden ones too, catalog order; none for a SQLite file.
    QList<SavedQuery> GetSavedQueries();
    // The values saved queries' parameters take from the next statement on, by name.
    void SetParameterValues(const QHash<QString, QString>& values);
    // The statements that make an empty copy of the table in another SQLite file.
    TableDefinition GetTableDefinition(const QString& table);

    // Prepares one statement of Access SQL (of the server's SQL on a server); the cursor reports
    // whether it returns rows.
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
    // Whether Access files are read from the cache of converted tables (off unless set).
    void SetCache(const CacheSettings& cache) { cache_ = cache; }
    // Another program in place of the Access loader (tests stand in a slow one); empty for ours.
    void SetLoaderProgram(const QString& program) { loaderProgram_ = program; }

    // Long work (opening, preparing statements with the loads of tables they need) goes through
    // `runner` when one is set; without one it runs at once on the calling thread. Set it before
    // opening: an engine opened without one is never cancelled.
    void SetRunner(WorkRunner* runner) { runner_ = runner; }
    // What long work on this connection reports to and is cancelled through.
    const WorkMonitor& Monitor() const { return *monitor_; }
    // Runs `work` as long work on this connection: it reports progress through the connection's
    // monitor, and cancelling it stops the loader or a running statement. A cancelled run throws
    // EDatabaseError "<title> was cancelled." whatever the work did; a run asked for while
    // another runs waits for it. Runs inside a run go at once.
    void RunLong(const QString& title, const std::function<void()>& work);

Q_SIGNALS:
    // When the connection closes (Connected() is false already): datasets on it close their
    // cursors before the engine and its files go.
    void Disconnected();
    // Around long work run through the runner, on the thread that asked for it: datasets hold
    // their counting meanwhile, so that one thread at a time uses the database.
    void WorkStarting();
    void WorkEnded();

private:
    QString connectionString_;
    QString password_;
    LoaderLimits limits_;
    CacheSettings cache_;
    QString loaderProgram_;
    WorkRunner* runner_ = nullptr;
    std::atomic<std::thread::id> workThread_; // the thread running this connection's long work
    const std::shared_ptr<WorkMonitor> monitor_ = std::make_shared<WorkMonitor>();
    std::shared_ptr<DatabaseEngine> engine_;
    WarningLog failedOpen_;
};

} // namespace ts
