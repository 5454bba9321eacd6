#pragma once

#include "FieldDef.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

struct sqlite3_stmt;

namespace ts {

class SqliteDatabase;

using Row = QVector<QVariant>;

// The null value of a row: a null QVariant that is still valid (an invalid one means unassigned).
QVariant NullValue();

// One prepared statement and its forward-only walk over the rows. Keeps the database alive, so
// a cursor stays valid after its connection closed.
class RowCursor {
public:
    RowCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Reads the result's fields; a computed column takes its type from the first row.
    void Describe();

    bool ReturnsRows() const { return !fields_.isEmpty(); }
    // Whether the statement leaves the database as it is.
    bool ReadOnly() const;
    // The names of the statement's columns, before it runs.
    QStringList ColumnNames() const;
    // The tables the columns come from; empty for a computed one.
    QStringList ColumnTables() const;
    const FieldDefs& Fields() const { return fields_; }

    // Runs the statement to its end; the number of rows it changed.
    int Execute();
    // Appends up to `count` further rows to `rows`; the number appended.
    int Fetch(int count, QVector<Row>& rows);
    // Steps past up to `count` further rows without reading their values, adding each to
    // `passed` as it goes: when a row fails, `passed` counts the rows before it.
    void Skip(int count, int& passed);
    bool AtEnd() const { return atEnd_; }
    // Runs the statement again from its first row.
    void Rewind();
    // A second, independent walk over the same statement, at its first row.
    std::unique_ptr<RowCursor> Copy() const;

private:
    bool Step();
    Row CurrentRow() const;

    std::shared_ptr<SqliteDatabase> database_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    FieldDefs fields_;
    bool pending_ = false; // a stepped row that has not been handed out yet
    bool atEnd_ = false;
};

} // namespace ts
