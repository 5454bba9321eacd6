#include "access/reader/PageFile.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ts {
namespace {

constexpr unsigned char kDataPage = 0x01;
constexpr int kOffsetMask = 0x1fff;

std::size_t RowCountOffset(bool jet3) {
    return jet3 ? 8 : 12;
}

unsigned Little16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

} // namespace

PageFile::PageFile(const std::string& path, bool jet3)
    : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)), jet3_(jet3), pageSize_(jet3 ? 2048 : 4096) {
    if (fd_ < 0)
        throw std::runtime_error("the file could not be opened");
}

PageFile::~PageFile() {
    close(fd_);
}

bool PageFile::Read(std::uint32_t number, std::string& page) const {
    page.resize(pageSize_);
    const off_t at = static_cast<off_t>(number) * static_cast<off_t>(pageSize_);
    std::size_t got = 0;
    while (got < pageSize_) {
        const ssize_t n = pread(fd_, page.data() + got, pageSize_ - got, at + static_cast<off_t>(got));
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return Little16(bytes, at) | static_cast<std::uint32_t>(Little16(bytes, at + 2)) << 16;
}

bool IsDataPageOf(std::string_view page, std::uint32_t owner) {
    return page.size() >= 16 && static_cast<unsigned char>(page[0]) == kDataPage && Little32(page, 4) == owner;
}

unsigned RowCount(std::string_view page, bool jet3) {
    return Little16(page, RowCountOffset(jet3));
}

std::optional<RowSlot> RowSlotOf(std::string_view page, unsigned slot, bool jet3) {
    const std::size_t table = RowCountOffset(jet3) + 2;
    if (slot >= RowCount(page, jet3) || table + 2 * (slot + 1) > page.size())
        return std::nullopt;
    const unsigned offset = Little16(page, table + 2 * slot);
    RowSlot row;
    row.start = static_cast<int>(offset) & kOffsetMask;
    row.end = slot == 0 ? static_cast<int>(page.size())
                        : static_cast<int>(Little16(page, table + 2 * (slot - 1))) & kOffsetMask;
    row.deleted = (offset & 0x8000) != 0;
    row.overflow = (offset & 0x4000) != 0;
    if (row.deleted)
        return row; // never read
    if (row.start < static_cast<int>(table + 2 * RowCount(page, jet3)) || row.end > static_cast<int>(page.size()) ||
        row.start > row.end)
        return std::nullopt;
    return row;
}

} // namespace ts
