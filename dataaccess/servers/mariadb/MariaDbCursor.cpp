#include "servers/mariadb/MariaDbCursor.h"

#include "Exception.h"
#include "servers/mariadb/MariaDbSession.h"

#include <mysql.h>

namespace ts {
namespace {

constexpr unsigned kBinaryCharset = 63;

FieldDef FieldOf(const MYSQL_FIELD& field) {
    const QString name = QString::fromUtf8(field.name);
    const bool binary = field.charsetnr == kBinaryCharset;
    switch (field.type) {
    case MYSQL_TYPE_TINY: return {name, field.length == 1 ? ftBoolean : ftSmallint};
    case MYSQL_TYPE_SHORT: case MYSQL_TYPE_YEAR: return {name, ftSmallint};
    case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24: return {name, ftInteger};
    case MYSQL_TYPE_LONGLONG: return {name, ftLargeint};
    case MYSQL_TYPE_FLOAT: return {name, ftFloat, 7};
    case MYSQL_TYPE_DOUBLE: return {name, ftFloat};
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: return {name, ftFMTBcd};
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE: return {name, ftDate};
    case MYSQL_TYPE_TIME: return {name, ftTime};
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP: return {name, ftDateTime};
    case MYSQL_TYPE_BIT: return {name, ftBytes};
    case MYSQL_TYPE_TINY_BLOB: case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_BLOB:
        return {name, binary ? ftBlob : ftMemo};
    default: return {name, binary ? ftVarBytes : ftString};
    }
}

bool IsNumeric(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftBoolean;
}

} // namespace

void MariaDbCursor::Run(const std::function<int()>& call) const {
    session_->Run(call, [this] { return QString::fromUtf8(mysql_stmt_error(statement_)); },
                  [this] { return mysql_stmt_errno(statement_); });
}

FieldDefs MariaDbCursor::Describe(const MariaDbSession& session, const QByteArray& sql) {
    const std::unique_ptr<MYSQL_STMT, my_bool (*)(MYSQL_STMT*)> statement(mysql_stmt_init(session.Handle()),
                                                                          mysql_stmt_close);
    MYSQL_STMT* s = statement.get();
    session.Run([&] { return mysql_stmt_prepare(s, sql.constData(), sql.size()); },
                [&] { return QString::fromUtf8(mysql_stmt_error(s)); }, [&] { return mysql_stmt_errno(s); });
    FieldDefs fields;
    if (MYSQL_RES* meta = mysql_stmt_result_metadata(s)) {
        const MYSQL_FIELD* all = mysql_fetch_fields(meta);
        for (unsigned i = 0; i < mysql_num_fields(meta); ++i)
            fields.append(FieldOf(all[i]));
        mysql_free_result(meta);
    }
    return fields;
}

MariaDbCursor::MariaDbCursor(std::shared_ptr<MariaDbSession> session, const QByteArray& sql)
    : session_(std::move(session)), sql_(sql), statement_(mysql_stmt_init(session_->Handle())) {
    Run([&] { return mysql_stmt_prepare(statement_, sql_.constData(), sql_.size()); });
    if (mysql_stmt_param_count(statement_) > 0)
        throw EDatabaseError(QStringLiteral("The statement uses the parameter ?, which has no value."));
    MYSQL_RES* meta = mysql_stmt_result_metadata(statement_);
    if (!meta)
        return;
    const MYSQL_FIELD* all = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < mysql_num_fields(meta); ++i) {
        fields_.append(FieldOf(all[i]));
        Column column;
        // Numbers and dates are of the binary character set too.
        const TFieldType type = fields_.last().DataType;
        column.binary = all[i].charsetnr == kBinaryCharset && (type == ftBlob || type == ftVarBytes || type == ftBytes);
        column.buffer.resize(64);
        columns_.push_back(column);
    }
    mysql_free_result(meta);
    const unsigned long cursor = CURSOR_TYPE_READ_ONLY, prefetch = 256;
    mysql_stmt_attr_set(statement_, STMT_ATTR_CURSOR_TYPE, &cursor);
    mysql_stmt_attr_set(statement_, STMT_ATTR_PREFETCH_ROWS, &prefetch);
    Start();
}

MariaDbCursor::~MariaDbCursor() {
    mysql_stmt_close(statement_);
}

void MariaDbCursor::Start() {
    Run([&] { return mysql_stmt_execute(statement_); });
    BindColumns();
    atEnd_ = false;
}

void MariaDbCursor::BindColumns() {
    binds_.assign(columns_.size(), MYSQL_BIND{});
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        MYSQL_BIND& bind = binds_[i];
        bind.buffer_type = MYSQL_TYPE_STRING;
        bind.buffer = column.buffer.data();
        bind.buffer_length = static_cast<unsigned long>(column.buffer.size());
        bind.length = &column.length;
        bind.is_null = &column.isNull;
        bind.error = &column.truncated;
    }
    if (mysql_stmt_bind_result(statement_, binds_.data()))
        throw EDatabaseError(QString::fromUtf8(mysql_stmt_error(statement_)));
}

bool MariaDbCursor::Next(bool readValues) {
    if (atEnd_)
        return false;
    int rc = 0;
    Run([&] {
        rc = mysql_stmt_fetch(statement_);
        return rc == 1 ? 1 : 0;
    });
    if (rc == MYSQL_NO_DATA) {
        atEnd_ = true;
        return false;
    }
    if (rc == MYSQL_DATA_TRUNCATED && readValues) {
        // Values longer than their buffers: the buffers grow, and the values are read again.
        bool grown = false;
        for (size_t i = 0; i < columns_.size(); ++i) {
            Column& column = columns_[i];
            if (!column.truncated)
                continue;
            column.buffer.resize(static_cast<qsizetype>(column.length));
            binds_[i].buffer = column.buffer.data();
            binds_[i].buffer_length = column.length;
            Run([&] { return mysql_stmt_fetch_column(statement_, &binds_[i], static_cast<unsigned>(i), 0); });
            grown = true;
        }
        if (grown)
            BindColumns();
    }
    return true;
}

QVariant MariaDbCursor::Value(int index) const {
    const Column& column = columns_[static_cast<size_t>(index)];
    if (column.isNull)
        return NullValue();
    const QByteArray bytes(column.buffer.constData(),
                           std::min<qsizetype>(static_cast<qsizetype>(column.length), column.buffer.size()));
    const TFieldType type = fields_[index].DataType;
    if (IsNumeric(type))
        return bytes.toLongLong();
    if (type == ftFloat || type == ftFMTBcd)
        return bytes.toDouble();
    if (column.binary)
        return bytes;
    return QString::fromUtf8(bytes);
}

int MariaDbCursor::Execute() {
    if (ReturnsRows()) {
        while (Next(false)) {
        }
        return 0;
    }
    Run([&] { return mysql_stmt_execute(statement_); });
    return static_cast<int>(mysql_stmt_affected_rows(statement_));
}

int MariaDbCursor::Fetch(int count, QVector<Row>& rows) {
    int added = 0;
    while (added < count && Next(true)) {
        Row row(static_cast<int>(columns_.size()));
        for (int i = 0; i < row.size(); ++i)
            row[i] = Value(i);
        rows.append(row);
        ++added;
    }
    return added;
}

void MariaDbCursor::Skip(int count, int& passed) {
    for (int i = 0; i < count && Next(false); ++i)
        ++passed;
}

void MariaDbCursor::Rewind() {
    mysql_stmt_reset(statement_);
    Start();
}

std::unique_ptr<RowCursor> MariaDbCursor::Copy() const {
    return std::make_unique<MariaDbCursor>(session_, sql_);
}

} // namespace ts
