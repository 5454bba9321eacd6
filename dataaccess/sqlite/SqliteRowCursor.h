#pragma once

#include "core/RowCursor.h"

struct sqlite3_stmt;

namespace ts {

class SqliteDatabase;

// A statement prepared on a SQLite database.
class SqliteRowCursor : public RowCursor {
public:
    SqliteRowCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement);
    ~SqliteRowCursor() override;
    SqliteRowCursor(const SqliteRowCursor&) = delete;
    SqliteRowCursor& operator=(const SqliteRowCursor&) = delete;

    // Reads the result's fields; a computed column takes its type from the first row.
    void Describe();

    // Whether the statement leaves the database as it is.
    bool ReadOnly() const;
    // The names of the statement's columns, before it runs.
    QStringList ColumnNames() const;
    // The tables the columns come from; empty for a computed one.
    QStringList ColumnTables() const;

    int Execute() override;
    int Fetch(int count, QVector<Row>& rows) override;
    void Skip(int count, int& passed) override;
    void Rewind() override;
    std::unique_ptr<RowCursor> Copy() const override;

private:
    bool Step();
    Row CurrentRow() const;

    std::shared_ptr<SqliteDatabase> database_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    bool pending_ = false; // a stepped row that has not been handed out yet
};

} // namespace ts
