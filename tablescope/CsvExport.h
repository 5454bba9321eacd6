#pragma once

#include "RowFormats.h"

#include <QString>

namespace ts {
class Connection;
} // namespace ts

// Runs `sql` again on `connection` and writes its whole result as CSV to `file`, which replaces an
// older file only once it is complete. Throws EDatabaseError.
void WriteCsvFile(ts::Connection& connection, const QString& sql, const QString& file);
