#include "Exception.h"
#include "servers/postgres/PostgresSession.h"
#include "copy/ServerColumns.h"
#include "copy/ServerCopyTarget.h"
#include "SqlQuoting.h"

#include <libpq-fe.h>

namespace ts {
namespace {

// Rows go in by COPY; the table, its rows, indexes and numbering are one transaction.
class PostgresCopyTarget : public ServerCopyTarget {
public:
    PostgresCopyTarget(const ServerAddress& address, const QString& password)
        : ServerCopyTarget(ServerKind::PostgreSql), session_(address, password, Work()) {}

    ~PostgresCopyTarget() override { AbandonTable(); }

    QStringList Tables() override {
        const PgResult result = session_.Exec(
            // The schema by its name as the server spells it: a cast to regnamespace would read
            // it as SQL text and fold its case.
            "SELECT relname FROM pg_class WHERE relnamespace = "
            "(SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
            "AND relkind IN ('r', 'v', 'm', 'p', 'f')");
        QStringList names;
        for (int i = 0; i < PQntuples(result.get()); ++i)
            names << QString::fromUtf8(PQgetvalue(result.get(), i, 0));
        return names;
    }

    QSet<QString> TakenNames(const QStringList& replaced) override {
        // Every relation of the schema with the table it belongs to (itself, or an index's table).
        const PgResult result =
            session_.Exec("SELECT c.relname, coalesce(t.relname, c.relname) FROM pg_class c "
                          "LEFT JOIN pg_index i ON i.indexrelid = c.oid LEFT JOIN pg_class t ON "
                          "t.oid = i.indrelid "
                          "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = "
                          "current_schema())");
        QSet<QString> taken;
        for (int i = 0; i < PQntuples(result.get()); ++i)
            if (!replaced.contains(QString::fromUtf8(PQgetvalue(result.get(), i, 1))))
                taken.insert(QString::fromUtf8(PQgetvalue(result.get(), i, 0)));
        return taken;
    }

    void Execute(const QString& sql) override { session_.Exec(sql.toUtf8()); }

    void BeginTable(const QString& table, const TableDefinition& definition) override {
        layout_ = Start(table, definition);
        const QString& name = layout_.name;
        session_.Exec("BEGIN");
        open_ = true;
        if (Replaceable())
            session_.Exec("DROP TABLE IF EXISTS " + Quoted(name));
        session_.Exec(QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(QuoteServerName(name), ColumnsSql(ServerKind::PostgreSql, layout_))
                          .toUtf8());
        PgResult copy(PQexec(session_.Handle(), "COPY " + Quoted(name) + " FROM STDIN"), PQclear);
        if (!copy || PQresultStatus(copy.get()) != PGRES_COPY_IN)
            session_.Check(copy);
        copying_ = true;
    }

    void WriteRows(const QVector<Row>& rows) override {
        CheckRows(rows, layout_);
        QByteArray data;
        for (const Row& row : rows) {
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (c > 0)
                    data += '\t';
                data += PostgresCopyField(row[c], layout_.columns[c]);
            }
            data += '\n';
        }
        if (PQputCopyData(session_.Handle(), data.constData(), int(data.size())) != 1)
            throw EDatabaseError(session_.LastError());
    }

    void EndTable() override {
        EndCopy(nullptr);
        const QString& name = layout_.name;
        for (const AccessIndex& index : layout_.indexes) {
            if (&index == PrimaryKeyOf(layout_))
                continue;
            session_.Exec(
                QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(index.kind == AccessIndex::Plain ? QString() : QStringLiteral("UNIQUE "),
                         QuoteServerName(index.name), QuoteServerName(name),
                         KeySql(layout_, index,
                                [](const AccessColumn& c) { return QuoteServerName(c.name); }))
                    .toUtf8());
        }
        for (const AccessColumn& column : layout_.columns)
            if (column.autoNumber)
                ContinueNumbering(name, column.name);
        session_.Exec("COMMIT");
        open_ = false;
    }

    void AbandonTable() override {
        if (copying_)
            EndCopy("the copy was given up");
        if (open_) {
            open_ = false;
            PQclear(PQexec(session_.Handle(), "ROLLBACK"));
        }
    }

private:
    static QByteArray Quoted(const QString& name) { return QuoteServerName(name).toUtf8(); }

    // Numbering goes on after the highest number copied. A sequence starts at 1: "Random"
    // AutoNumbers, negative ones among them, need it to reach down to the least.
    void ContinueNumbering(const QString& table, const QString& column) {
        const PgResult range = session_.Exec(
            QStringLiteral("SELECT pg_get_serial_sequence(%1, %2), min(%3), max(%3) FROM %4")
                .arg(QuoteTextLiteral(QuoteServerName(table)), QuoteTextLiteral(column),
                     QuoteServerName(column), QuoteServerName(table))
                .toUtf8());
        if (PQntuples(range.get()) != 1 || PQgetisnull(range.get(), 0, 0) ||
            PQgetisnull(range.get(), 0, 2))
            return;
        const QByteArray sequence = PQgetvalue(range.get(), 0, 0); // quoted by the server
        const qlonglong least = QByteArray(PQgetvalue(range.get(), 0, 1)).toLongLong();
        const QByteArray highest = PQgetvalue(range.get(), 0, 2);
        if (least < 1)
            session_.Exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET MINVALUE %3")
                              .arg(QuoteServerName(table), QuoteServerName(column))
                              .arg(least)
                              .toUtf8());
        session_.Exec("SELECT setval(" + QuoteTextLiteral(QString::fromUtf8(sequence)).toUtf8() +
                      ", " + highest + ")");
    }

    // Ends the COPY, with `failure` as given up; throws with the server's message when it failed
    // without one.
    void EndCopy(const char* failure) {
        copying_ = false;
        if (PQputCopyEnd(session_.Handle(), failure) != 1 && !failure)
            throw EDatabaseError(session_.LastError());
        PgResult last(nullptr, PQclear);
        while (PGresult* next = PQgetResult(session_.Handle()))
            last.reset(next);
        if (!failure)
            session_.Check(last);
    }

    PostgresSession session_;
    AccessTable layout_;
    bool open_ = false;    // a transaction is under way
    bool copying_ = false; // and in it the COPY
};

} // namespace

std::unique_ptr<ServerCopyTarget> ConnectPostgresCopyTarget(const ServerAddress& address, const QString& password) {
    return std::make_unique<PostgresCopyTarget>(address, password);
}

} // namespace ts
