#include "access/reader/SqliteWriter.h"

#include "access/reader/SqliteName.h"

#include <sqlite3.h>

namespace ts {

SqliteWriter::SqliteWriter(const std::string& path) : db_(nullptr, sqlite3_close) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK)
        throw MdbError("the work database could not be opened");
    sqlite3_busy_timeout(db, 5000);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    Exec("PRAGMA synchronous=OFF");
    Exec("BEGIN IMMEDIATE");
}

SqliteWriter::~SqliteWriter() {
    insert_.reset(); // statements before the database
}

void SqliteWriter::Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw MdbError(std::string("the work database failed: ") + sqlite3_errmsg(db_.get()));
}

std::function<void(const std::vector<MdbValue>&)> SqliteWriter::InsertInto(const std::string& table) {
    sqlite3_stmt* probe = nullptr;
    const std::string count = "SELECT * FROM " + QuoteSqliteName(table);
    if (sqlite3_prepare_v2(db_.get(), count.c_str(), -1, &probe, nullptr) != SQLITE_OK)
        throw MdbError("table " + table + " is not in the work database");
    const int columns = sqlite3_column_count(probe);
    sqlite3_finalize(probe);
    // A load its caller gave up on may have been committed all the same: the table is written anew.
    Exec(("DELETE FROM " + QuoteSqliteName(table)).c_str());

    std::string sql = "INSERT INTO " + QuoteSqliteName(table) + " VALUES (";
    for (int i = 0; i < columns; ++i)
        sql += i ? ",?" : "?";
    sql += ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw MdbError(std::string("the work database failed: ") + sqlite3_errmsg(db_.get()));
    insert_ = std::shared_ptr<void>(stmt, [](void* s) { sqlite3_finalize(static_cast<sqlite3_stmt*>(s)); });

    sqlite3* db = db_.get();
    return [db, stmt, columns](const std::vector<MdbValue>& values) {
        if (static_cast<int>(values.size()) != columns)
            throw MdbError("the column count differs from the catalog");
        for (int i = 0; i < columns; ++i) {
            const MdbValue& v = values[static_cast<std::size_t>(i)];
            if (const auto* n = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(stmt, i + 1, *n);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(stmt, i + 1, *d);
            else if (const auto* s = std::get_if<std::string>(&v))
                sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            else if (const auto* b = std::get_if<Blob>(&v))
                sqlite3_bind_blob(stmt, i + 1, b->bytes.data(), static_cast<int>(b->bytes.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_null(stmt, i + 1);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw MdbError(std::string("the work database failed: ") + sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    };
}

void SqliteWriter::Commit() {
    insert_.reset();
    Exec("COMMIT");
}

} // namespace ts
