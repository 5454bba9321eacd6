#pragma once

#include "access/reader/PageFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// A long value (memo, OLE object) as far as it could be read; `bytes` shorter than `declared`
// when its pages end early or hold no rows of it.
struct LongValue {
    std::string bytes;
    std::size_t declared = 0;
};

// The long value whose 12-byte header (length and kind, the page and row of its data) and, when
// kept in the row, data are `cell`; nothing when the header itself cannot be read.
std::optional<LongValue> ReadLongValue(std::string_view cell, const PageFile& pages);

} // namespace ts
