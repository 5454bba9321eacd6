#pragma once

#include "access/reader/PageFile.h"
#include "access/reader/RowCells.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <mdbtools.h>

namespace ts {

struct Blob {
    std::string bytes;
};
// A cell as the SQLite side stores it.
using MdbValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// How the values of a column are stored.
struct ColumnCoding {
    int type = 0; // the Access column type; a calculated column's is its result's
    bool calculated = false;
    int scale = 0; // a Decimal's
    unsigned char extraFlags = 0;
    // A complex column: hidden (an append-only memo's version history), or shown as the file
    // names of its attachments or its values, by the complex value of the row.
    bool hidden = false;
    std::shared_ptr<const std::map<std::int64_t, std::string>> complexText;
};

// A value as the text that lists it among others ("value1; value4").
std::string ValueText(const MdbValue& value);

// Turns a located cell's bytes into the value the work database keeps, by the rules of the file
// format; long values are followed through their pages.
class CellDecoder {
public:
    CellDecoder(MdbHandle* mdb, const PageFile& pages);
    // Nothing when the bytes hold no value of the column's type; counts long values cut short.
    std::optional<MdbValue> Decode(const ColumnCoding& column, const Cell& cell, std::string_view bytes,
                                   std::uint64_t& cutValues) const;

private:
    std::optional<MdbValue> Text(std::string_view bytes) const;

    MdbHandle* mdb_; // Jet 3 text is converted from the file's code page by libmdb
    const PageFile& pages_;
};

} // namespace ts
