#pragma once

#include <QString>

class QTextStream;

namespace ts {
class RowCursor;
}

// Writes the rows of a cursor as CSV, streaming: a header row of field names, then every row;
// a field is quoted when it holds a comma, a quote or a line break (quotes doubled); CR LF line
// ends. Null is empty, binary values are hex.
void WriteCsv(ts::RowCursor& cursor, QTextStream& out);

// One field, quoted when it holds the separator, a quote or a line break (quotes doubled).
QString CsvField(const QString& text, QChar separator = u',');
