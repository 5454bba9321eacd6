#include "DamagedCopies.h"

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
        // A catalog row whose damage makes libmdb warn without end while it reads the catalog.
        {"endless-warnings.mdb", "Northwind.mdb", "Customers", FlipBits(263, 990, 0x01)},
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
