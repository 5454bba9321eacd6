#pragma once

#include "core/RowCursor.h"

#include <QString>
#include <optional>

class QTextStream;

// How rows are written out:
// - Csv: a header row of field names, then every row; a field quoted when it holds a comma, a
//   quote or a line break (quotes doubled); CR LF line ends; Null empty, binary values hex.
// - Tsv: a header row, tab-separated fields; tab, line feed, carriage return and backslash
//   written as \t, \n, \r and \\; LF line ends; Null empty, binary values hex.
// - Json: one array of objects, one per row, keyed by field name; numbers as numbers, Yes/No as
//   true/false, Null as null, binary values in base64, everything else as text.
// Numbers keep what is stored: currency its four decimals, floats their shortest exact form.
enum class RowFormat { Csv, Tsv, Json };

// The format named "csv", "tsv" or "json" (any case); nullopt for another name.
std::optional<RowFormat> RowFormatNamed(const QString& name);

// Writes rows in a format: the header (or the array's start), each row, then the end.
class RowsWriter {
public:
    RowsWriter(QTextStream& out, RowFormat format, ts::FieldDefs fields);
    void Row(const ts::Row& row);
    void End();

private:
    void WriteLine(const QStringList& texts);

    QTextStream& out_;
    RowFormat format_;
    ts::FieldDefs fields_;
    bool first_ = true;
};

// Writes the rows of a cursor, streaming.
void WriteRows(ts::RowCursor& cursor, QTextStream& out, RowFormat format);

// One CSV field, quoted when it holds the separator, a quote or a line break (quotes doubled).
QString CsvField(const QString& text, QChar separator = u',');
