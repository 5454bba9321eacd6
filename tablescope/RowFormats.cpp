#include "RowFormats.h"

#include "core/IsoDateText.h"
#include "core/NumberText.h"
#include "core/RowCursor.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

bool IsNumber(int type) {
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

// A value as text: what CSV and TSV show, and what JSON writes for numbers.
QString FieldText(const QVariant& value, const ts::FieldDef& field) {
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    if (IsNumber(type) && field.DataType == ts::ftBCD)
        return ts::CurrencyText(value.toDouble());
    if (type == QMetaType::Double)
        return ts::StoredNumberText(value.toDouble(), field.Precision);
    if (field.DataType == ts::ftTimeStamp)
        return ts::ExtendedDateText(value.toString());
    return value.toString();
}

QString TsvField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': escaped += QLatin1String("\\\\"); break;
        case u'\t': escaped += QLatin1String("\\t"); break;
        case u'\n': escaped += QLatin1String("\\n"); break;
        case u'\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString JsonString(const QString& text) {
    QString quoted(u'"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': quoted += QLatin1String("\\\""); break;
        case u'\\': quoted += QLatin1String("\\\\"); break;
        case u'\n': quoted += QLatin1String("\\n"); break;
        case u'\r': quoted += QLatin1String("\\r"); break;
        case u'\t': quoted += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + u'"';
}

QString JsonValue(const QVariant& value, const ts::FieldDef& field) {
    if (value.isNull())
        return QStringLiteral("null");
    const int type = value.typeId();
    if (type == QMetaType::QByteArray)
        return JsonString(QString::fromLatin1(value.toByteArray().toBase64()));
    if (field.DataType == ts::ftBoolean && (IsNumber(type) || type == QMetaType::Bool))
        return value.toDouble() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    if (IsNumber(type)) {
        const QString number = FieldText(value, field);
        const bool finite = type != QMetaType::Double || std::isfinite(value.toDouble());
        return finite ? number : JsonString(number);
    }
    return JsonString(FieldText(value, field));
}

} // namespace

std::optional<RowFormat> RowFormatNamed(const QString& name) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("csv"))
        return RowFormat::Csv;
    if (lower == QLatin1String("tsv"))
        return RowFormat::Tsv;
    if (lower == QLatin1String("json"))
        return RowFormat::Json;
    return std::nullopt;
}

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

RowsWriter::RowsWriter(QTextStream& out, RowFormat format, ts::FieldDefs fields)
    : out_(out), format_(format), fields_(std::move(fields)) {
    if (format_ == RowFormat::Json) {
        out_ << '[';
        return;
    }
    QStringList names;
    for (const ts::FieldDef& field : fields_)
        names << field.Name;
    WriteLine(names);
}

void RowsWriter::Row(const ts::Row& row) {
    if (format_ == RowFormat::Json) {
        out_ << (first_ ? "\n{" : ",\n{");
        first_ = false;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const ts::FieldDef field = fields_.value(i);
            out_ << (i ? "," : "") << JsonString(field.Name) << ':' << JsonValue(row[i], field);
        }
        out_ << '}';
        return;
    }
    QStringList texts;
    for (qsizetype i = 0; i < row.size(); ++i)
        texts << FieldText(row[i], fields_.value(i));
    WriteLine(texts);
}

void RowsWriter::End() {
    if (format_ == RowFormat::Json)
        out_ << (first_ ? "]\n" : "\n]\n");
}

void RowsWriter::WriteLine(const QStringList& texts) {
    const bool csv = format_ == RowFormat::Csv;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out_ << (csv ? ',' : '\t');
        out_ << (csv ? CsvField(texts[i]) : TsvField(texts[i]));
    }
    out_ << (csv ? "\r\n" : "\n");
}

void WriteRows(ts::RowCursor& cursor, QTextStream& out, RowFormat format) {
    RowsWriter writer(out, format, cursor.Fields());
    constexpr int kChunk = 1024;
    QVector<ts::Row> rows;
    bool more = true;
    while (more) {
        rows.clear();
        more = cursor.Fetch(kChunk, rows);
        for (const ts::Row& row : rows)
            writer.Row(row);
    }
    writer.End();
}
