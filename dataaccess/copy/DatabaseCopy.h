#pragma once

#include "core/RowCursor.h"
#include "core/WorkControl.h"

#include <QString>
#include <functional>

namespace ts {

class Connection;
struct TableDefinition;

// Called before each table (`done` tables of `total` finished, `table` the one under way) and
// again every few thousand rows of it.
using ExportProgress = std::function<void(int done, int total, const QString& table)>;

// Where a copy of a whole database goes, one table at a time.
class CopyTarget {
public:
    virtual ~CopyTarget();
    // Makes the empty copy of `table`; for a view, the whole of it.
    virtual void BeginTable(const QString& table, const TableDefinition& definition) = 0;
    virtual void WriteRows(const QVector<Row>& rows) = 0;
    // Every row of the table is written.
    virtual void EndTable() = 0;
    // The table under way is given up (a failure or a cancellation): what it wrote goes.
    virtual void AbandonTable() {}
    // After the last table.
    virtual void Finish() {}
};

// Copies every table of the connection's database, its definition and its rows, into `target`.
// False when cancelled, after the table under way was abandoned; a failure abandons it too and
// throws.
bool CopyDatabase(Connection& source, CopyTarget& target, const ExportProgress& progress = {},
                  const CancelToken* cancel = nullptr);

} // namespace ts
