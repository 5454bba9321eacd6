#pragma once

#include "copy/DatabaseCopy.h"

#include <QString>

namespace ts {

class Connection;

// Copies every table of the connection's database, with its columns, declared types, primary key,
// indexes and rows, into a new SQLite file at `target`. The file is written under a temporary
// name in the target's folder and renamed at the end, replacing a file of that name: a failure
// (EDatabaseError) or a cancellation (false) leaves nothing behind.
bool ExportToSqlite(Connection& source, const QString& target, const ExportProgress& progress = {},
                    const CancelToken* cancel = nullptr);

} // namespace ts
