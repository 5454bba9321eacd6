#include "SqliteFile.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace ts::test {

std::filesystem::path WriteSqliteFile(const std::filesystem::path& path, const std::string& script) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(path.c_str(), &raw);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (opened != SQLITE_OK || sqlite3_exec(raw, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(path.string() + ": " + sqlite3_errmsg(raw));
    return path;
}

} // namespace ts::test
