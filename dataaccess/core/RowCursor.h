#pragma once

#include "core/FieldDef.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace ts {

using Row = QVector<QVariant>;

// The null value of a row: a null QVariant that is still valid (an invalid one means unassigned).
QVariant NullValue();

// One prepared statement and its forward-only walk over the rows. Keeps its database alive, so
// a cursor stays valid after its connection closed. Every failure throws EDatabaseError.
class RowCursor {
public:
    virtual ~RowCursor();

    bool ReturnsRows() const { return !fields_.isEmpty(); }
    // Whether the statement leaves the database as it is.
    bool ReadOnly() const;
    // The names of the statement's columns, before it runs.
    QStringList ColumnNames() const;
    // The tables the columns come from; empty for a computed one.
    QStringList ColumnTables() const;
    const FieldDefs& Fields() const { return fields_; }

    // Runs the statement to its end; the number of rows it changed.
    virtual int Execute() = 0;
    // Appends up to `count` further rows to `rows`; the number appended.
    virtual int Fetch(int count, QVector<Row>& rows) = 0;
    // Steps past up to `count` further rows without reading their values, adding each to
    // `passed` as it goes: when a row fails, `passed` counts the rows before it.
    virtual void Skip(int count, int& passed) = 0;
    bool AtEnd() const { return atEnd_; }
    // Runs the statement again from its first row.
    virtual void Rewind() = 0;
    // A second, independent walk over the same statement, at its first row.
    virtual std::unique_ptr<RowCursor> Copy() const = 0;

protected:
    FieldDefs fields_;
    bool atEnd_ = false;
};

} // namespace ts
