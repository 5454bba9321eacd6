#include "copy/SqliteExport.h"

#include "copy/DatabaseCopy.h"
#include "core/DatabaseEngine.h"
#include "Exception.h"
#include "SqlQuoting.h"
#include "sqlite/SqliteDatabase.h"
#include "core/WorkFolderCleanup.h"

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

// Indexes and views are made after the rows: quicker than keeping them up to date row by row.
class SqliteTarget : public CopyTarget {
public:
    explicit SqliteTarget(SqliteDatabase& target) : target_(target) {}

    void BeginTable(const QString& table, const TableDefinition& definition) override {
        if (definition.view) {
            views_ << definition.createSql;
            return;
        }
        target_.Exec(definition.createSql.first());
        indexes_ << definition.createSql.mid(1);
        table_ = table;
        insert_ = InsertStatement(target_, table, ColumnCount(table));
    }

    void WriteRows(const QVector<Row>& rows) override {
        for (const Row& row : rows) {
            for (qsizetype c = 0; c < row.size(); ++c)
                Bind(insert_.get(), int(c) + 1, row[c]);
            if (sqlite3_step(insert_.get()) != SQLITE_DONE)
                throw EDatabaseError(QStringLiteral("Table '%1' could not be written: %2")
                                         .arg(table_, target_.LastError()));
            sqlite3_reset(insert_.get());
        }
    }

    void EndTable() override { insert_.reset(); }
    void AbandonTable() override { insert_.reset(); } // the whole file goes

    void Finish() override {
        for (const QString& sql : indexes_ + views_)
            target_.Exec(sql);
    }

private:
    qsizetype ColumnCount(const QString& table) {
        const auto columns = target_.Prepare(
            QStringLiteral("SELECT count(*) FROM pragma_table_info(%1)").arg(QuoteTextLiteral(table)).toUtf8());
        sqlite3_step(columns.get());
        return sqlite3_column_int64(columns.get(), 0);
    }

    SqliteDatabase& target_;
    QString table_;
    SqliteDatabase::Statement insert_{nullptr, sqlite3_finalize};
    QStringList indexes_, views_;
};

} // namespace

bool ExportToSqlite(Connection& source, const QString& target, const ExportProgress& progress,
                    const CancelToken* cancel) {
    const QFileInfo info(target);
    const QString prefix = QStringLiteral(".%1.").arg(info.fileName()),
                  suffix = QStringLiteral(".partial");
    RemoveLeftovers(info.absolutePath(), prefix, suffix);
    QTemporaryFile partial(
        info.absoluteDir().filePath(LeftoverPrefix(prefix) + QStringLiteral("XXXXXX") + suffix));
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
        SqliteTarget copy(database);
        if (!CopyDatabase(source, copy, progress, cancel))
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
