#include "access/KeptConversion.h"

#include "access/AccessCatalog.h"
#include "access/sql/AccessCollation.h"
#include "Exception.h"
#include "SqlQuoting.h"
#include "sqlite/SqliteDatabase.h"
#include "TextCompare.h"

#include <QUrl>
#include <sqlite3.h>

namespace ts {
namespace {

// Names a table of an Access file cannot have (Access names hold no full stop).
const QLatin1String kFileTable("\"ts.file\"");
const QLatin1String kAnswersTable("\"ts.answers\"");

QString ReadOnlyUri(const QString& path) {
    // Entries are never changed once in place: no locks, no journal to look for.
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
           QStringLiteral("?mode=ro&immutable=1");
}

void AttachFile(SqliteDatabase& database, const QString& file, const char* schema) {
    const SqliteDatabase::Statement attach =
        database.Prepare(QByteArrayLiteral("ATTACH DATABASE ?1 AS ") + schema);
    const QByteArray name = file.toUtf8();
    sqlite3_bind_text(attach.get(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE)
        throw EDatabaseError(database.LastError());
}

QByteArray Blob(sqlite3_stmt* statement, int column) {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                      sqlite3_column_bytes(statement, column));
}

void BindBlob(sqlite3_stmt* statement, int parameter, const QByteArray& bytes) {
    sqlite3_bind_blob(statement, parameter, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

const AccessTable& TableNamed(const QList<AccessTable>& catalog, const QString& name) {
    for (const AccessTable& table : catalog)
        if (SameText(table.name, name))
            return table;
    throw EDatabaseError(QStringLiteral("The table '%1' is not in the catalog.").arg(name));
}

} // namespace

std::optional<KeptConversion> KeptConversion::Attach(SqliteDatabase& work, const QString& path, const QString& key) {
    try {
        AttachFile(work, ReadOnlyUri(path), kSchema);
    } catch (const EDatabaseError&) {
        return std::nullopt;
    }
    try {
        const QByteArray schema(kSchema);
        const SqliteDatabase::Statement file = work.Prepare("SELECT key FROM " + schema + '.' + kFileTable.latin1());
        if (sqlite3_step(file.get()) != SQLITE_ROW ||
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(file.get(), 0))) != key)
            throw EDatabaseError(QStringLiteral("The entry is of another file."));
        KeptConversion kept;
        kept.path_ = path;
        const SqliteDatabase::Statement answers = work.Prepare(
            "SELECT kind, tables, lines, warnings FROM " + schema + '.' + kAnswersTable.latin1() + " ORDER BY ordinal");
        int rc;
        while ((rc = sqlite3_step(answers.get())) == SQLITE_ROW) {
            KeptAnswer answer;
            answer.kind = static_cast<KeptAnswer::Kind>(sqlite3_column_int(answers.get(), 0));
            const QString tables = QString::fromUtf8(Blob(answers.get(), 1));
            answer.tables = tables.isEmpty() ? QStringList() : tables.split(u'\t');
            answer.lines = Blob(answers.get(), 2);
            answer.warnings = WarningLog::FromSerialized(Blob(answers.get(), 3));
            kept.answers_ << answer;
        }
        if (rc != SQLITE_DONE || !kept.Find(KeptAnswer::Catalog))
            throw EDatabaseError(QStringLiteral("The entry is incomplete."));
        return kept;
    } catch (const EDatabaseError&) {
        work.Exec(QStringLiteral("DETACH DATABASE %1").arg(QLatin1String(kSchema)));
        return std::nullopt;
    }
}

const KeptAnswer* KeptConversion::Find(KeptAnswer::Kind kind) const {
    for (const KeptAnswer& answer : answers_)
        if (answer.kind == kind)
            return &answer;
    return nullptr;
}

const KeptAnswer* KeptConversion::FindTable(const QString& table) const {
    for (const KeptAnswer& answer : answers_)
        if (answer.kind == KeptAnswer::Tables)
            for (const QString& name : answer.tables)
                if (SameText(name, table))
                    return &answer;
    return nullptr;
}

void WriteKeptConversion(const QString& path, const QString& key, const KeptConversion* kept,
                         const QList<KeptAnswer>& fresh, const QList<AccessTable>& catalog,
                         const QString& workFile) {
    SqliteDatabase out(path, true, true);
    UseAccessTextOrder(out.Handle());
    // A file of its own under a temporary name: it is made whole or thrown away.
    out.Exec(QStringLiteral("PRAGMA main.journal_mode=OFF; PRAGMA main.synchronous=OFF"));
    AttachFile(out, workFile, "work");
    if (kept)
        AttachFile(out, ReadOnlyUri(kept->Path()), "kept");
    out.Exec(QStringLiteral("BEGIN; "
                            "CREATE TABLE %1 (key TEXT NOT NULL); "
                            "CREATE TABLE %2 (ordinal INTEGER PRIMARY KEY, kind INTEGER NOT NULL, "
                            "tables BLOB NOT NULL, lines BLOB NOT NULL, warnings BLOB NOT NULL)")
                 .arg(kFileTable, kAnswersTable));
    const SqliteDatabase::Statement keyRow = out.Prepare("INSERT INTO " + QByteArray(kFileTable.latin1()) + " VALUES (?1)");
    BindBlob(keyRow.get(), 1, key.toUtf8());
    if (sqlite3_step(keyRow.get()) != SQLITE_DONE)
        throw EDatabaseError(out.LastError());
    const SqliteDatabase::Statement answerRow =
        out.Prepare("INSERT INTO " + QByteArray(kAnswersTable.latin1()) + " (kind, tables, lines, warnings) VALUES (?1, ?2, ?3, ?4)");
    const auto copy = [&](const QList<KeptAnswer>& answers, const QString& source) {
        for (const KeptAnswer& answer : answers) {
            sqlite3_reset(answerRow.get());
            sqlite3_bind_int(answerRow.get(), 1, answer.kind);
            BindBlob(answerRow.get(), 2, answer.tables.join(u'\t').toUtf8());
            BindBlob(answerRow.get(), 3, answer.lines);
            BindBlob(answerRow.get(), 4, answer.warnings.Serialized());
            if (sqlite3_step(answerRow.get()) != SQLITE_DONE)
                throw EDatabaseError(out.LastError());
            for (const QString& name : answer.tables) {
                const AccessTable& table = TableNamed(catalog, name);
                out.Exec(CreateTableSql(table));
                out.Exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(QuoteSqliteName(table.name), source));
            }
        }
    };
    if (kept)
        copy(kept->Answers(), QStringLiteral("kept"));
    copy(fresh, QStringLiteral("work"));
    out.Exec(QStringLiteral("COMMIT"));
}

} // namespace ts
