#include "RenamedCopy.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ts::test {
namespace {

std::string Utf16Bytes(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

} // namespace

std::string RenamedBytes(std::string bytes, const std::u16string& from, const std::u16string& to) {
    if (from.size() != to.size())
        throw std::invalid_argument("a renamed name keeps its length");
    const std::string old = Utf16Bytes(from), renamed = Utf16Bytes(to);
    std::size_t found = 0;
    for (std::size_t at = bytes.find(old); at != std::string::npos; at = bytes.find(old, at)) {
        bytes.replace(at, old.size(), renamed);
        ++found;
    }
    if (found == 0)
        throw std::invalid_argument("the file does not hold the name");
    return bytes;
}

std::filesystem::path WriteRenamedCopy(const std::filesystem::path& fixture,
                                       const std::u16string& from, const std::u16string& to,
                                       const std::filesystem::path& dir, const std::string& name) {
    std::ifstream in(fixture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << RenamedBytes(bytes, from, to);
    return path;
}

} // namespace ts::test
