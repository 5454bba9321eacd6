#include "SqliteExport.h"

#include "AccessCatalog.h"
#include "Connection.h"
#include "Exception.h"
#include "RowCursor.h"
#include "SqlEngine.h"
#include "SqlQuoting.h"
#include "SqliteDatabase.h"
#include "WorkFolderCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace ts {
namespace {

constexpr int kChunk = 4096;

SqliteDatabase::Statement InsertStatement(SqliteDatabase& target, const QString& table, qsizetype columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    return target.Prepare(
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QuoteSqliteName(table), marks.join(u',')).toUtf8());
}

void Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

class Exporter {
public:
    Exporter(Connection& source, SqliteDatabase& target, const ExportProgress& progress,
             const CancelToken* cancel)
        : source_(source), target_(target), progress_(progress), cancel_(cancel) {}

    // False when cancelled.
    bool Run() {
        const QStringList tables = source_.GetTableNames();
        QStringList indexes, views;
        for (qsizetype i = 0; i < tables.size(); ++i) {
            if (!Report(int(i), int(tables.size()), tables[i]))
                return false;
            const TableDefinition definition = source_.GetTableDefinition(tables[i]);
            if (definition.view) {
                views << definition.createSql;
                continue;
            }
            target_.Exec(definition.createSql.first());
            indexes << definition.createSql.mid(1);
            if (!CopyRows(tables[i], int(i), int(tables.size())))
                return false;
        }
        // Indexes after the rows: quicker than keeping them up to date row by row.
        for (const QString& sql : indexes + views)
            target_.Exec(sql);
        return Report(int(tables.size()), int(tables.size()), QString());
    }

private:
    bool Report(int done, int total, const QString& table) {
        if (progress_)
            progress_(done, total, table);
        return !(cancel_ && cancel_->Cancelled());
    }

    bool CopyRows(const QString& table, int done, int total) {
        const auto cursor = source_.Prepare(QStringLiteral("SELECT * FROM ") + QuoteAccessName(table));
        const auto insert = InsertStatement(target_, table, cursor->Fields().size());
        QVector<Row> rows;
        while (cursor->Fetch(kChunk, rows) > 0) {
            for (const Row& row : rows) {
                for (qsizetype c = 0; c < row.size(); ++c)
                    Bind(insert.get(), int(c) + 1, row[c]);
                if (sqlite3_step(insert.get()) != SQLITE_DONE)
                    throw EDatabaseError(QStringLiteral("Table '%1' could not be written: %2")
                                             .arg(table, target_.LastError()));
                sqlite3_reset(insert.get());
            }
            rows.clear();
            if (!Report(done, total, table))
                return false;
        }
        return true;
    }

    Connection& source_;
    SqliteDatabase& target_;
    const ExportProgress& progress_;
    const CancelToken* cancel_;
};

} // namespace

bool ExportToSqlite(Connection& source, const QString& target, const ExportProgress& progress,
                    const CancelToken* cancel) {
    const QFileInfo info(target);
    QTemporaryFile partial(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.partial").arg(info.fileName())));
    if (!partial.open())
        throw EDatabaseError(QStringLiteral("The file '%1' could not be written: %2")
                                 .arg(target, partial.errorString()));
    partial.close(); // the name stays reserved; SQLite writes it
    const RemovedOnInterrupt removedOnInterrupt(partial.fileName());
    // The permissions of a file made the usual way, not those of a temporary one.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(partial.fileName()).constData(), 0666 & ~mask);
    {
        SqliteDatabase database(partial.fileName(), false);
        database.Exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));
        if (!Exporter(source, database, progress, cancel).Run())
            return false;
        database.Exec(QStringLiteral("COMMIT"));
    }
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        throw EDatabaseError(QStringLiteral("The file '%1' could not be written: %2")
                                 .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    partial.setAutoRemove(false);
    return true;
}

} // namespace ts
