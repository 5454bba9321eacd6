#pragma once

#include "access/reader/MdbReader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace ts {

// Writes rows into existing tables of a SQLite file within one transaction.
class SqliteWriter {
public:
    explicit SqliteWriter(const std::string& path);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // A sink that inserts one row into `table`; valid until the next call or Commit.
    std::function<void(const std::vector<MdbValue>&)> InsertInto(const std::string& table);
    void Commit();

private:
    void Exec(const char* sql);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
    std::shared_ptr<void> insert_;
};

} // namespace ts
