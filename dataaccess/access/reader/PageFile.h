#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// The pages of an Access file, read-only, and the rows a data page holds.
class PageFile {
public:
    PageFile(const std::string& path, bool jet3);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    bool Jet3() const { return jet3_; }
    std::size_t PageSize() const { return pageSize_; }
    // Page `number` into `page`; false past the end of the file.
    bool Read(std::uint32_t number, std::string& page) const;

private:
    int fd_;
    bool jet3_;
    std::size_t pageSize_;
};

// A row of a data page: its bytes [start, end) of the page, and the flags of its slot.
struct RowSlot {
    int start = 0;
    int end = 0;
    bool deleted = false;  // deleted, or the moved data of a row whose slot points at it
    bool overflow = false; // the row's bytes are a pointer to where its data moved
};

// Whether `page` is a data page of the table whose definition starts at page `owner`.
bool IsDataPageOf(std::string_view page, std::uint32_t owner);
unsigned RowCount(std::string_view page, bool jet3);
// Slot `slot` of a data page; nothing when the slot table or the row lies outside the page.
std::optional<RowSlot> RowSlotOf(std::string_view page, unsigned slot, bool jet3);
// A page-and-row pointer as rows and long values store it: the row in the low byte.
inline std::uint32_t PointerPage(std::uint32_t pointer) { return pointer >> 8; }
inline unsigned PointerRow(std::uint32_t pointer) { return pointer & 0xff; }
std::uint32_t Little32(std::string_view bytes, std::size_t at);

} // namespace ts
