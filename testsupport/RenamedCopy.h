#pragma once

#include <filesystem>
#include <string>

namespace ts::test {

// The bytes of an Access file with every UTF-16 copy of `from` made `to`, of the same length;
// throws std::invalid_argument when the lengths differ or the file has no such name.
std::string RenamedBytes(std::string bytes, const std::u16string& from, const std::u16string& to);

// A sound copy of an Access fixture whose name `from` (a table or column) is `to` everywhere the
// file spells it in UTF-16 (catalog, table definition, relationships), `to` being as long as
// `from`: a way to have names the fixtures lack, such as "Report-To". Its path in `dir`.
std::filesystem::path WriteRenamedCopy(const std::filesystem::path& fixture,
                                       const std::u16string& from, const std::u16string& to,
                                       const std::filesystem::path& dir, const std::string& name);

} // namespace ts::test
