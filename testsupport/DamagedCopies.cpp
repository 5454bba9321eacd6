#include "DamagedCopies.h"

#include "RenamedCopy.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ts::test {
namespace {

constexpr std::size_t kPageSize = 4096; // Jet 4 and ACE

std::function<void(std::string&)> ZeroPage(std::size_t page) {
    return [page](std::string& bytes) {
        bytes.replace(page * kPageSize, kPageSize, std::string(kPageSize, '\0'));
    };
}

std::function<void(std::string&)> FlipBits(std::size_t page, std::size_t offset, char bits) {
    return [=](std::string& bytes) { bytes[page * kPageSize + offset] ^= bits; };
}

// Little-endian numbers of a page: a 16-bit one set, a 32-bit one changed by `delta`.
std::function<void(std::string&)> SetWord(std::size_t page, std::size_t offset, unsigned value) {
    return [=](std::string& bytes) {
        bytes[page * kPageSize + offset] = static_cast<char>(value & 0xff);
        bytes[page * kPageSize + offset + 1] = static_cast<char>(value >> 8);
    };
}

std::function<void(std::string&)> AddToLong(std::size_t page, std::size_t offset, int delta) {
    return [=](std::string& bytes) {
        const std::size_t at = page * kPageSize + offset;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        value += static_cast<std::uint32_t>(delta);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
}

// Several kinds of damage at once.
std::function<void(std::string&)> Both(std::function<void(std::string&)> first, std::function<void(std::string&)> second) {
    return [=](std::string& bytes) {
        first(bytes);
        second(bytes);
    };
}

// Every UTF-16 copy of a name in the file given another of the same length.
std::function<void(std::string&)> Rename(const std::u16string& from, const std::u16string& to) {
    return [=](std::string& bytes) { bytes = RenamedBytes(bytes, from, to); };
}

} // namespace

const std::vector<DamagedCopy>& DamagedCopies() {
    static const std::vector<DamagedCopy> copies{
        // The first data page of "Order Details" zeroed: part of its rows are lost.
        {"zeroed-data-page.mdb", "Northwind.mdb", "Order Details", ZeroPage(268)},
        // A data page of the catalog zeroed: the tables its entries defined are lost.
        {"zeroed-catalog-page.mdb", "Northwind.mdb", "Customers", ZeroPage(263)},
        // The catalog entry of "Shippers" points to a page that holds no table definition.
        {"damaged-catalog-entry.mdb", "Northwind.mdb", "Shippers", FlipBits(263, 2579, '\xff')},
        // An ACE file cut in half: the catalog is short of entries, tables are short of rows.
        {"truncated.accdb", "Northwind.accdb", "Shippers",
         [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        // The definition page of "Products" zeroed.
        {"unreadable-definition.mdb", "Northwind.mdb", "Products", ZeroPage(356)},
        // The first column of "Order Details" points outside its rows: a warning for every row.
        {"warning-per-row.mdb", "Northwind.mdb", "Order Details", FlipBits(266, 120, 0x40)},
        // The properties of a catalog row damaged: the catalog's ids, names and kinds still read.
        {"damaged-properties.mdb", "Northwind.mdb", "Customers", FlipBits(263, 990, 0x01)},
        // The catalog's Id column placed past the end of its rows: libmdb warns for every row and
        // gives none, so the catalog cannot be read.
        {"catalog-warnings.mdb", "Northwind.mdb", "Customers", SetWord(2, 63 + 2 * 12 + 6 * 25 + 21, 0x0f00)},
        // A sound file that looks odd: the catalog's header counts 23 rows more than it holds, as
        // files that have had objects deleted do.
        {"stale-catalog-count.accdb", "Northwind.accdb", "Shippers", AddToLong(2, 16, 23)},
        // The definition of "Products" counts 255 variable columns of its 10.
        {"implausible-definition.mdb", "Northwind.mdb", "Products", SetWord(356, 43, 255)},
        // Two columns of "Employees" with one name.
        {"duplicate-column.mdb", "Northwind.mdb", "Employees", Rename(u"HomePhone", u"Extension")},
        // The header of a picture of "Categories" declares 5000 bytes more than it holds.
        {"cut-long-value.mdb", "Northwind.mdb", "Categories", AddToLong(30, 3643, 5000)},
        // The usage map of "Shippers" (page 369) also lists page 268, which "Order Details" owns, and
        // its definition declares 1 row of its 3.
        {"more-rows-than-declared.mdb", "Northwind.mdb", "Shippers",
         Both(AddToLong(368, 16, -2), FlipBits(369, 4027 + 5 + 268 / 8, 1 << (268 % 8)))},
        // Sound files that look odd: the definition of "Shippers" declares fewer or more rows than
        // it holds, as Access leaves it at times.
        {"stale-count-fewer.mdb", "Northwind.mdb", "Shippers", AddToLong(368, 16, -2)},
        {"stale-count-more.mdb", "Northwind.mdb", "Shippers", AddToLong(368, 16, 5)},
        // The first row of "Shippers" (page 370 at 4049: its column count, then ShipperID, then
        // CompanyName and Phone, their offsets from 38 backwards, their count at 44) with the
        // structure no sound row has.
        {"row-column-count.mdb", "Northwind.mdb", "Shippers", SetWord(370, 4049, 0x0400)},
        {"row-offsets-out-of-order.mdb", "Northwind.mdb", "Shippers", SetWord(370, 4049 + 42, 0x20)},
        {"row-offset-past-end.mdb", "Northwind.mdb", "Shippers", SetWord(370, 4049 + 38, 0x40)},
        {"row-missing-variable-column.mdb", "Northwind.mdb", "Shippers", SetWord(370, 4049 + 44, 1)},
        // CompanyName's first character made a zero byte: an odd length of UTF-16 follows.
        {"row-odd-text.mdb", "Northwind.mdb", "Shippers", FlipBits(370, 4049 + 8, 'S')},
        // The second page of the chain of a picture of "Categories" zeroed.
        {"long-value-chain-zeroed.mdb", "Northwind.mdb", "Categories", ZeroPage(50)},
        // The catalog row of "Shippers" without its Id (its bit of the null mask cleared).
        {"unreadable-catalog-row.mdb", "Northwind.mdb", "Shippers", FlipBits(263, 2665, 0x01)},
    };
    return copies;
}

const DamagedCopy& DamagedCopyNamed(const std::string& name) {
    for (const DamagedCopy& copy : DamagedCopies())
        if (copy.name == name)
            return copy;
    throw std::invalid_argument("no damaged copy " + name);
}

std::filesystem::path WriteDamagedCopy(const DamagedCopy& copy,
                                       const std::filesystem::path& fixtureDir,
                                       const std::filesystem::path& dir) {
    std::ifstream in(fixtureDir / copy.fixture, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + (fixtureDir / copy.fixture).string());
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    copy.damage(bytes);
    const std::filesystem::path path = dir / copy.name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace ts::test
