#include "CsvExport.h"

#include "connection/Connection.h"
#include "Exception.h"
#include "core/IsoDateText.h"
#include "core/NumberText.h"
#include "core/RowCursor.h"

#include <QSaveFile>
#include <QTextStream>

namespace {

// Numbers as stored: currency with its four decimals, floats in their shortest exact form.
QString fieldText(const QVariant& value, const ts::FieldDef& field) {
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    const bool number = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
    if (number && field.DataType == ts::ftBCD)
        return ts::CurrencyText(value.toDouble());
    if (type == QMetaType::Double)
        return ts::StoredNumberText(value.toDouble(), field.Precision);
    if (field.DataType == ts::ftTimeStamp)
        return ts::ExtendedDateText(value.toString());
    return value.toString();
}

void writeRow(QTextStream& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out << ',';
        out << CsvField(fields[i]);
    }
    out << "\r\n";
}

} // namespace

QString CsvField(const QString& text, QChar separator) {
    const auto special = [separator](QChar c) {
        return c == separator || c == u'"' || c == u'\r' || c == u'\n';
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void WriteCsv(ts::RowCursor& cursor, QTextStream& out) {
    QStringList header;
    for (const ts::FieldDef& field : cursor.Fields())
        header << field.Name;
    writeRow(out, header);
    constexpr int kChunk = 1024;
    QVector<ts::Row> rows;
    bool more = true;
    while (more) {
        rows.clear();
        more = cursor.Fetch(kChunk, rows);
        for (const ts::Row& row : rows) {
            QStringList fields;
            for (qsizetype i = 0; i < row.size(); ++i)
                fields << fieldText(row[i], cursor.Fields().value(i));
            writeRow(out, fields);
        }
    }
}

void WriteCsvFile(ts::Connection& connection, const QString& sql, const QString& file) {
    const auto cursor = connection.Prepare(sql);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(file, out.errorString()));
    QTextStream stream(&out);
    WriteCsv(*cursor, stream);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !out.commit())
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(file, out.errorString()));
}
