#include "sqlite/SqlEngine.h"

#include "Exception.h"
#include "access/sql/AccessColumnNames.h"
#include "access/sql/AccessSqlTranslator.h"
#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteRowCursor.h"

#include <sqlite3.h>

#include <cctype>

namespace ts {
namespace {

bool IsBlankTail(const char* tail) {
    for (; *tail; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
            return false;
    return true;
}

} // namespace

SqlEngine::SqlEngine(std::shared_ptr<SqliteDatabase> database, std::shared_ptr<const WorkMonitor> monitor)
    : database_(std::move(database)), monitor_(std::move(monitor)) {
    // Checked while any statement runs, so that a Cancel landing before the statement started
    // stops it too (an interrupt would pass by).
    if (monitor_)
        sqlite3_progress_handler(
            database_->Handle(), 1000,
            [](void* monitor) { return static_cast<const WorkMonitor*>(monitor)->Cancelled() ? 1 : 0; },
            const_cast<WorkMonitor*>(monitor_.get()));
}

SqlEngine::~SqlEngine() = default;

std::unique_ptr<SqliteRowCursor> SqlEngine::Compile(const QString& accessSql, QSet<QString>& tables) {
    const QByteArray sql = TranslateAccessSql(accessSql, TextCollation()).toUtf8();
    if (IsBlankTail(sql.constData()))
        throw EDatabaseError(QStringLiteral("The SQL statement is empty."));

    struct Context {
        const SqlEngine* engine;
        QSet<QString> tables;
        bool denied = false;
        QString hidden; // a table of the engine's own the statement named
    } context{this, {}, false, {}};
    sqlite3* db = database_->Handle();
    const QLatin1String noSuchTable("no such table: ");
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    std::unique_ptr<SqliteRowCursor> cursor;
    for (;;) {
        context = {this, {}, false, {}};
        sqlite3_set_authorizer(
            db,
            [](void* data, int action, const char* a, const char*, const char*, const char* view) {
                auto* c = static_cast<Context*>(data);
                if (!c->engine->Allows(action)) {
                    c->denied = true;
                    return SQLITE_DENY;
                }
                // What a view reads is the engine's choice; what the statement names is checked
                // once it is known to read only (making and dropping read the schema too).
                if (action == SQLITE_READ && a && !view && c->hidden.isEmpty() &&
                    !c->engine->Shows(QString::fromUtf8(a)))
                    c->hidden = QString::fromUtf8(a);
                if ((action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE ||
                     action == SQLITE_DELETE) && a)
                    c->tables.insert(QString::fromUtf8(a));
                return SQLITE_OK;
            },
            &context);
        const int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &statement, &tail);
        sqlite3_set_authorizer(db, nullptr, nullptr);
        cursor = std::make_unique<SqliteRowCursor>(database_, statement); // owns it from here on
        if (rc == SQLITE_OK)
            break;
        if (context.denied)
            throw EDatabaseError(QStringLiteral("This statement is not allowed on this database."));
        const QString error = database_->LastError();
        QString missing = error.startsWith(noSuchTable) ? error.mid(noSuchTable.size()) : QString();
        if (missing.startsWith(QLatin1String("main."))) // named by a view
            missing.remove(0, 5);
        if (!missing.isEmpty() && MakeTable(missing))
            continue; // a table the file has, made when first named
        const QString instead = missing.isEmpty() ? QString() : MissingTableMessage(missing);
        throw EDatabaseError(instead.isEmpty() ? WithDamageNote(error) : instead);
    }
    if (!statement)
        throw EDatabaseError(QStringLiteral("The SQL statement is empty."));
    if (!context.hidden.isEmpty() && sqlite3_stmt_readonly(statement)) {
        const QString instead = MissingTableMessage(context.hidden);
        throw EDatabaseError(instead.isEmpty() ? WithDamageNote(noSuchTable + context.hidden)
                                               : instead);
    }
    if (tail && !IsBlankTail(tail))
        throw EDatabaseError(QStringLiteral("Characters found after end of SQL statement."));
    // Nothing binds values to statements: a parameter left in one would run as Null.
    if (sqlite3_bind_parameter_count(statement) > 0) {
        const char* name = sqlite3_bind_parameter_name(statement, 1);
        throw EDatabaseError(QStringLiteral("The statement uses the parameter %1, which has no value.")
                                 .arg(name ? QString::fromUtf8(name) : QStringLiteral("?")));
    }
    context.tables.remove(QStringLiteral("sqlite_master"));
    tables = context.tables;
    return cursor;
}

QString SqlEngine::WithDamageNote(const QString& error) const {
    const QString note = DamageNote();
    if (note.isEmpty() || !(error.startsWith(QLatin1String("no such table: ")) ||
                            error.startsWith(QLatin1String("no such column: "))))
        return error;
    return error + QStringLiteral(". ") + note;
}

std::unique_ptr<RowCursor> SqlEngine::Prepare(const QString& accessSql) {
    QSet<QString> tables;
    std::unique_ptr<SqliteRowCursor> cursor = Compile(accessSql, tables);
    BeforeRun(cursor->ReadOnly(), tables);
    cursor->Describe();
    return cursor;
}

QStringList SqlEngine::ColumnNamesOf(const QString& accessSql) {
    QSet<QString> tables;
    return Compile(accessSql, tables)->ColumnNames();
}

QStringList SqlEngine::DistinctColumnNamesOf(const QString& accessSql) {
    QSet<QString> tables;
    const std::unique_ptr<SqliteRowCursor> cursor = Compile(accessSql, tables);
    const QStringList names = cursor->ColumnNames();
    const QStringList from = cursor->ColumnTables();
    QList<ResultColumn> columns;
    for (qsizetype i = 0; i < names.size(); ++i)
        columns.append({names[i], from[i]});
    const auto columnCount = [this](const QString& sql) {
        try {
            return static_cast<int>(ColumnNamesOf(sql).size());
        } catch (const EDatabaseError&) {
            return 0;
        }
    };
    return AccessColumnNames(accessSql, columns, columnCount);
}

} // namespace ts
