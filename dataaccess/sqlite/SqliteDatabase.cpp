#include "sqlite/SqliteDatabase.h"

#include "access/sql/AccessFunctions.h"
#include "Exception.h"

#include <sqlite3.h>

namespace ts {

SqliteDatabase::SqliteDatabase(const QString& path, bool create, bool uris) : db_(nullptr, sqlite3_close_v2) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | (uris ? SQLITE_OPEN_URI : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("The database '%1' could not be opened: %2")
                                 .arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                               : QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that matches nothing is an error, never a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    RegisterAccessFunctions(db);
}

void SqliteDatabase::Exec(const QString& sql) {
    if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(LastError());
}

SqliteDatabase::Statement SqliteDatabase::Prepare(const QByteArray& sql) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK || !statement)
        throw EDatabaseError(LastError());
    return statement;
}

QString SqliteDatabase::LastError() const {
    return QString::fromUtf8(sqlite3_errmsg(db_.get()));
}

} // namespace ts
