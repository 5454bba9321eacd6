#pragma once

#include <QString>

class QTextStream;

namespace ts {
class Connection;
class RowCursor;
} // namespace ts

// Writes the rows of a cursor as CSV, streaming: a header row of field names, then every row;
// a field is quoted when it holds a comma, a quote or a line break (quotes doubled); CR LF line
// ends. Null is empty, binary values are hex.
void WriteCsv(ts::RowCursor& cursor, QTextStream& out);

// One field, quoted when it holds the separator, a quote or a line break (quotes doubled).
QString CsvField(const QString& text, QChar separator = u',');

// Runs `sql` again on `connection` and writes its whole result as CSV to `file`, which replaces an
// older file only once it is complete. Throws EDatabaseError.
void WriteCsvFile(ts::Connection& connection, const QString& sql, const QString& file);
