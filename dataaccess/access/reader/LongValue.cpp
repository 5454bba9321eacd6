#include "access/reader/LongValue.h"

#include <set>

namespace ts {
namespace {

constexpr std::size_t kHeader = 12;
constexpr std::uint32_t kInRow = 0x80000000u;
constexpr std::uint32_t kOnePage = 0x40000000u;
constexpr std::uint32_t kLengthMask = 0x3fffffffu;

// The bytes of the row a long-value pointer names; nothing when it names no row of a data page.
std::optional<std::string> PointedRow(const PageFile& pages, std::uint32_t pointer, std::string& page) {
    if (!pages.Read(PointerPage(pointer), page) || static_cast<unsigned char>(page[0]) != 0x01)
        return std::nullopt;
    const std::optional<RowSlot> slot = RowSlotOf(page, PointerRow(pointer), pages.Jet3());
    if (!slot || slot->deleted)
        return std::nullopt;
    return page.substr(static_cast<std::size_t>(slot->start), static_cast<std::size_t>(slot->end - slot->start));
}

} // namespace

std::optional<LongValue> ReadLongValue(std::string_view cell, const PageFile& pages) {
    if (cell.size() < kHeader)
        return std::nullopt;
    const std::uint32_t head = Little32(cell, 0);
    LongValue value;
    value.declared = head & kLengthMask;
    std::uint32_t pointer = Little32(cell, 4);
    if (head & kInRow) {
        value.bytes = std::string(cell.substr(kHeader, value.declared));
        return value;
    }
    std::string page;
    if (head & kOnePage) {
        if (const auto row = PointedRow(pages, pointer, page))
            value.bytes = row->substr(0, value.declared);
        return value;
    }
    // A chain of rows, each starting with the pointer to the next.
    std::set<std::uint32_t> seen;
    while (pointer != 0 && value.bytes.size() < value.declared && seen.insert(pointer).second) {
        const auto row = PointedRow(pages, pointer, page);
        if (!row || row->size() < 4)
            break;
        pointer = Little32(*row, 0);
        value.bytes.append(*row, 4, value.declared - value.bytes.size());
    }
    return value;
}

} // namespace ts
