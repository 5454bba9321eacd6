#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ts {

// Where a column lives in the rows of its table, as its definition says.
struct ColumnPlace {
    bool fixed = false;
    int fixedOffset = 0;    // fixed columns: from the end of the row's column count
    int size = 0;           // fixed columns: their length
    unsigned varIndex = 0;  // variable columns: their place among them
    unsigned nullBit = 0;   // the column's bit in the row's null mask (deleted columns counted)
};

// A column's bytes in one row: [start, start + length) of the row; `present` is its null-mask
// bit (a Yes/No value is that bit). A column the row predates is neither present nor located.
struct Cell {
    int start = 0;
    int length = 0;
    bool present = false;
};

struct RowFormat {
    bool jet3 = false;         // one-byte counts and offsets
    bool hasVarColumns = false; // only then the row ends with its variable columns' offsets
};

// Locates every column of `row`; describes the fault when the row's own structure cannot hold
// (its column count, its variable columns' offsets, a column it points at), empty when it holds.
std::string LocateCells(std::string_view row, RowFormat format, const std::vector<ColumnPlace>& columns,
                        std::vector<Cell>& cells);

} // namespace ts
