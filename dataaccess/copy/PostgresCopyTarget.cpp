#include "Exception.h"
#include "servers/postgres/PostgresSession.h"
#include "copy/ServerColumns.h"
#include "copy/ServerCopyTarget.h"
#include "SqlQuoting.h"

#include <libpq-fe.h>

namespace ts {
namespace {

constexpr int kMaxNameBytes = 63; // longer names are cut short by the server

// Rows go in by COPY; the table, its rows, indexes and numbering are one transaction.
class PostgresCopyTarget : public ServerCopyTarget {
public:
    PostgresCopyTarget(const ServerAddress& address, const QString& password)
        : session_(address, password, nullptr) {}

    ~PostgresCopyTarget() override { AbandonTable(); }

    QStringList Tables() override {
        const PgResult result = session_.Exec(
            "SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
            "AND relkind IN ('r', 'v', 'm', 'p', 'f')");
        QStringList names;
        for (int i = 0; i < PQntuples(result.get()); ++i)
            names << QString::fromUtf8(PQgetvalue(result.get(), i, 0));
        return names;
    }

    void BeginTable(const QString& name, const TableDefinition& definition) override {
        layout_ = Start(name, definition);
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
        const QString& name = Table();
        for (const AccessIndex& index : layout_.indexes) {
            if (&index == PrimaryKeyOf(layout_))
                continue;
            const QString indexName = name + u'_' + index.name;
            session_.Exec(QStringLiteral("CREATE %1INDEX %2ON %3 (%4)")
                              .arg(index.kind == AccessIndex::Plain ? QString() : QStringLiteral("UNIQUE "),
                                   indexName.toUtf8().size() > kMaxNameBytes
                                       ? QString() // the server names it
                                       : QuoteServerName(indexName) + u' ',
                                   QuoteServerName(name),
                                   KeySql(layout_, index, [](const AccessColumn& c) { return QuoteServerName(c.name); }))
                              .toUtf8());
        }
        // Numbering goes on after the highest number copied.
        for (const AccessColumn& column : layout_.columns)
            if (column.autoNumber)
                session_.Exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), max(%3)) FROM %4 "
                                             "HAVING max(%3) IS NOT NULL")
                                  .arg(QuoteTextLiteral(QuoteServerName(name)), QuoteTextLiteral(column.name),
                                       QuoteServerName(column.name), QuoteServerName(name))
                                  .toUtf8());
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
