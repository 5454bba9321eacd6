#pragma once

#include "copy/DatabaseCopy.h"
#include "copy/ServerNames.h"
#include "core/DatabaseEngine.h"
#include "core/WorkControl.h"
#include "servers/ServerAddress.h"

#include <QMap>

#include <memory>

namespace ts {

// A database on a server that copies of Access tables are written into, each table in a
// transaction of its own: a table abandoned or failed leaves the database as it was.
class ServerCopyTarget : public CopyTarget {
public:
    ~ServerCopyTarget() override;

    // The tables of the database that copies would be made in, by their exact names.
    virtual QStringList Tables() = 0;
    // Removes what copies of earlier runs that ended unfinished left in the database (names
    // only this program makes); the names removed.
    virtual QStringList RemoveLeftovers() { return {}; }
    // Cancelling `monitor` (null: nobody) stops the statement under way on the server as well.
    void Follow(const WorkMonitor* monitor);
    // Names already in the database that no index of a copy may take, apart from those of the
    // tables `replaced` (server names) and their indexes.
    virtual QSet<QString> TakenNames(const QStringList& replaced) = 0;
    // The names the copies take; without, each table's own are fitted alone.
    void SetNames(std::shared_ptr<const ServerNames> names) { names_ = std::move(names); }
    // Runs one statement of the server's SQL.
    virtual void Execute(const QString& sql) = 0;
    // Lists the names the copies took in place of the Access names in the table
    // kNamesTable, made anew, when there are any.
    void Finish() override;
    static constexpr char kNamesTable[] = "_tablescope_names";
    // Tables of these names are dropped in the transaction that makes their copies; another
    // table of a copy's name makes that copy fail.
    void SetReplaceable(const QStringList& tables) { replaceable_ = tables; }
    // The table under way.
    const QString& Table() const { return table_; }
    // What the copies could not keep of their values, a line per table.
    QStringList Losses() const;

protected:
    // What the session's statements check and are cancelled by.
    const std::shared_ptr<WorkMonitor>& Work() const { return work_; }
    // Before the statements that undo a table: they run after a Cancel too.
    void ReadyToUndo() { work_->Reset(); }
    explicit ServerCopyTarget(ServerKind kind) : kind_(kind) {}
    // Takes `table` as the one under way; throws unless the definition is an Access table's.
    // The table as the copy makes it: the server's names for it, its columns and its indexes.
    AccessTable Start(const QString& table, const TableDefinition& definition);
    bool Replaceable() const { return replaceable_.contains(table_); }
    // The columns with their types and the primary key, as a CREATE TABLE lists them.
    static QString ColumnsSql(ServerKind kind, const AccessTable& table);
    // The index's columns in order, each as `column` writes it, descending ones marked.
    static QString KeySql(const AccessTable& table, const AccessIndex& index,
                          const std::function<QString(const AccessColumn&)>& column);
    // Throws unless every row has a value for each column of `table`; counts the values the
    // server's types cannot keep whole (Date/Time Extended to 100 ns, the servers to 1 µs).
    void CheckRows(const QVector<Row>& rows, const AccessTable& table);
    // The primary key the copy has, if any: the first the file records.
    static const AccessIndex* PrimaryKeyOf(const AccessTable& table);

private:
    ServerKind kind_;
    std::shared_ptr<const ServerNames> names_;
    QString table_;
    QStringList replaceable_;
    QMap<QString, qint64> roundedDates_; // by table
    std::shared_ptr<WorkMonitor> work_ = std::make_shared<WorkMonitor>();
    const WorkMonitor* followed_ = nullptr;
};

// The name as a delimited identifier of standard SQL, which both servers read (MariaDB sessions
// run with ANSI_QUOTES).
QString QuoteServerName(QStringView name);

// Connects to the server; throws EDatabaseError with the server's message.
std::unique_ptr<ServerCopyTarget> ConnectCopyTarget(const ServerAddress& address, const QString& password);
std::unique_ptr<ServerCopyTarget> ConnectPostgresCopyTarget(const ServerAddress& address, const QString& password);
std::unique_ptr<ServerCopyTarget> ConnectMariaDbCopyTarget(const ServerAddress& address, const QString& password);

} // namespace ts
