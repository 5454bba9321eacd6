#include "CsvExport.h"

#include "connection/Connection.h"
#include "Exception.h"
#include "core/RowCursor.h"

#include <QSaveFile>
#include <QTextStream>

void WriteCsvFile(ts::Connection& connection, const QString& sql, const QString& file) {
    const auto cursor = connection.Prepare(sql);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(file, out.errorString()));
    QTextStream stream(&out);
    WriteRows(*cursor, stream, RowFormat::Csv);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !out.commit())
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(file, out.errorString()));
}
