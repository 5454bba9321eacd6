#pragma once

#include <filesystem>
#include <string>

namespace ts::test {

// Creates the SQLite file `path` and runs `script` (several statements) on it; throws
// std::runtime_error with SQLite's message when a statement fails. Returns `path`.
std::filesystem::path WriteSqliteFile(const std::filesystem::path& path, const std::string& script);

} // namespace ts::test
