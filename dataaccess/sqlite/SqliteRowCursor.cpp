#include "sqlite/SqliteRowCursor.h"

#include "sqlite/ColumnTypes.h"
#include "Exception.h"
#include "sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <cmath>

namespace ts {

SqliteRowCursor::SqliteRowCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement)
    : database_(std::move(database)), statement_(statement, sqlite3_finalize) {}

SqliteRowCursor::~SqliteRowCursor() {
    statement_.reset(); // before the database it belongs to
}

bool SqliteRowCursor::ReadOnly() const {
    return sqlite3_stmt_readonly(statement_.get()) != 0;
}

QStringList SqliteRowCursor::ColumnNames() const {
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(statement_.get()); ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement_.get(), i));
    return names;
}

QStringList SqliteRowCursor::ColumnTables() const {
    QStringList tables;
    for (int i = 0; i < sqlite3_column_count(statement_.get()); ++i) {
        const char* table = sqlite3_column_table_name(statement_.get(), i);
        tables << (table ? QString::fromUtf8(table) : QString());
    }
    return tables;
}

void SqliteRowCursor::Describe() {
    sqlite3_stmt* s = statement_.get();
    const int count = sqlite3_column_count(s);
    fields_.clear();
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(s, i);
        const QString declaredType = declared ? QString::fromUtf8(declared) : QString();
        TFieldType type = FieldTypeOfDeclared(declaredType);
        if (type == ftUnknown) {
            if (!pending_ && !atEnd_)
                pending_ = Step();
            type = FieldTypeOfValue(pending_ ? sqlite3_column_type(s, i) : SQLITE_TEXT);
        }
        fields_.append({QString::fromUtf8(sqlite3_column_name(s, i)), type,
                        FloatPrecisionOfDeclared(declaredType)});
    }
}

bool SqliteRowCursor::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW)
        return true;
    atEnd_ = true;
    if (rc != SQLITE_DONE)
        throw EDatabaseError(database_->LastError());
    return false;
}

int SqliteRowCursor::Execute() {
    int changes = 0;
    if (!atEnd_) {
        while (Step()) {
        }
        changes = sqlite3_changes(database_->Handle());
    }
    pending_ = false;
    return changes;
}

int SqliteRowCursor::Fetch(int count, QVector<Row>& rows) {
    int added = 0;
    while (added < count && !atEnd_) {
        if (!pending_ && !Step())
            break;
        pending_ = false;
        rows.append(CurrentRow());
        ++added;
    }
    return added;
}

void SqliteRowCursor::Skip(int count, int& passed) {
    for (int i = 0; i < count && !atEnd_; ++i) {
        if (!pending_ && !Step())
            break;
        pending_ = false;
        ++passed;
    }
}

void SqliteRowCursor::Rewind() {
    sqlite3_reset(statement_.get());
    pending_ = false;
    atEnd_ = false;
}

std::unique_ptr<RowCursor> SqliteRowCursor::Copy() const {
    sqlite3_stmt* copy = nullptr;
    if (sqlite3_prepare_v2(database_->Handle(), sqlite3_sql(statement_.get()), -1, &copy, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(copy);
        throw EDatabaseError(database_->LastError());
    }
    auto cursor = std::make_unique<SqliteRowCursor>(database_, copy);
    cursor->fields_ = fields_;
    return cursor;
}

Row SqliteRowCursor::CurrentRow() const {
    sqlite3_stmt* s = statement_.get();
    const int count = static_cast<int>(fields_.size());
    Row row(count);
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            row[i] = qlonglong(sqlite3_column_int64(s, i));
            break;
        case SQLITE_FLOAT:
            // Currency is kept as a double; four decimals make it exact again.
            row[i] = fields_[i].DataType == ftBCD
                         ? std::round(sqlite3_column_double(s, i) * 10000.0) / 10000.0
                         : sqlite3_column_double(s, i);
            break;
        case SQLITE_TEXT:
            row[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                       sqlite3_column_bytes(s, i));
            break;
        case SQLITE_BLOB:
            row[i] = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                                sqlite3_column_bytes(s, i));
            break;
        default:
            row[i] = NullValue();
        }
    }
    return row;
}

} // namespace ts
