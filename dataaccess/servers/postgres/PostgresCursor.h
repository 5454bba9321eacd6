#pragma once

#include "core/RowCursor.h"

#include <QByteArray>
#include <QVector>

struct pg_result;

namespace ts {

class PostgresSession;

// A statement on a PostgreSQL server. A query walks a server-side cursor (declared WITH HOLD, so
// the server keeps the result and the client holds the rows asked for only); another statement
// that returns rows (RETURNING, SHOW, EXPLAIN) keeps its small result; the rest run on Execute.
class PostgresCursor : public RowCursor {
public:
    // Prepares (and for a query declares) `sql`; throws EDatabaseError.
    PostgresCursor(std::shared_ptr<PostgresSession> session, const QByteArray& sql);
    ~PostgresCursor() override;

    // The fields of `sql`'s result as the server describes them, without running it; the
    // server's type of each field to `types` when given.
    static FieldDefs Describe(const PostgresSession& session, const QByteArray& sql,
                              QVector<unsigned>* types = nullptr);

    int Execute() override;
    int Fetch(int count, QVector<Row>& rows) override;
    void Skip(int count, int& passed) override;
    void Rewind() override;
    std::unique_ptr<RowCursor> Copy() const override;

private:
    PostgresCursor(const PostgresCursor& other);
    void Declare();
    void Take(const pg_result* result, int first, int count, QVector<Row>& rows) const;

    std::shared_ptr<PostgresSession> session_;
    QByteArray sql_;
    QVector<unsigned> types_; // the server's type of each field
    QByteArray name_;         // the server-side cursor; empty without one
    std::shared_ptr<pg_result> held_; // the result of a statement that is no query
    int position_ = 0;                // in held_
};

} // namespace ts
