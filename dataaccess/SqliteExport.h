#pragma once

#include "WorkControl.h"

#include <QString>
#include <functional>

namespace ts {

class Connection;

// Called before each table (`done` tables of `total` finished, `table` the one under way) and
// again every few thousand rows of it.
using ExportProgress = std::function<void(int done, int total, const QString& table)>;

// Copies every table of the connection's database, with its columns, declared types, primary key,
// indexes and rows, into a new SQLite file at `target`. The file is written under a temporary
// name in the target's folder and renamed at the end, replacing a file of that name: a failure
// (EDatabaseError) or a cancellation (false) leaves nothing behind.
bool ExportToSqlite(Connection& source, const QString& target, const ExportProgress& progress = {},
                    const CancelToken* cancel = nullptr);

} // namespace ts
