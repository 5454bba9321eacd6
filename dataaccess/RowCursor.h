#pragma once

#include "FieldDef.h"

#include <QVariant>
#include <QVector>
#include <memory>

namespace ts {

class SqliteDatabase;
struct SqliteStatementDeleter;

using Row = QVector<QVariant>;

// One prepared statement and its forward-only walk over the rows. Keeps the database handle
// alive, so a cursor stays valid after its connection closed. SQL Null is a null QVariant of
// type std::nullptr_t.
class RowCursor {
public:
    RowCursor(std::shared_ptr<SqliteDatabase> database, void* statement);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    bool ReturnsRows() const;
    const FieldDefs& Fields() const { return fields_; }

    // Runs a statement without rows to its end; the number of rows it changed.
    int Execute();
    // Appends up to `count` further rows to `rows`; false once the result is exhausted.
    bool Fetch(int count, QVector<Row>& rows);
    bool AtEnd() const { return atEnd_; }

private:
    bool Step();
    Row CurrentRow() const;
    FieldDefs DescribeFields();

    std::shared_ptr<SqliteDatabase> database_;
    std::unique_ptr<void, void (*)(void*)> statement_;
    FieldDefs fields_;
    bool stepped_ = false; // the first row has been stepped to, not yet taken
    bool atEnd_ = false;
};

} // namespace ts
