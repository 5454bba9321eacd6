#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

// An open SQLite database with the Access functions registered. Shared by the engine and the
// cursors on it, so it closes after the last of them.
class SqliteDatabase {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Throws EDatabaseError with SQLite's message when the file cannot be opened. With `uris`,
    // "file:" names (here and in ATTACH) are URIs with options such as read-only.
    SqliteDatabase(const QString& path, bool create, bool uris = false);

    sqlite3* Handle() const { return db_.get(); }
    void Exec(const QString& sql);
    // A prepared statement; throws EDatabaseError with SQLite's message when it does not prepare.
    Statement Prepare(const QByteArray& sql) const;
    QString LastError() const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
};

} // namespace ts
