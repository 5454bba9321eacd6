#pragma once

#include "core/RowCursor.h"

#include <QByteArray>
#include <functional>
#include <vector>

struct st_mysql_stmt;
struct st_mysql_bind;

namespace ts {

class MariaDbSession;

// A prepared statement on a MariaDB or MySQL server. A statement with rows runs with a
// read-only server-side cursor: the server keeps the result, the client fetches the rows asked
// for; the rest run on Execute.
class MariaDbCursor : public RowCursor {
public:
    // Prepares `sql` (and runs it when it returns rows); throws EDatabaseError.
    MariaDbCursor(std::shared_ptr<MariaDbSession> session, const QByteArray& sql);
    ~MariaDbCursor() override;

    // The fields of `sql`'s result as the server describes them, without running it.
    static FieldDefs Describe(const MariaDbSession& session, const QByteArray& sql);

    int Execute() override;
    int Fetch(int count, QVector<Row>& rows) override;
    void Skip(int count, int& passed) override;
    void Rewind() override;
    std::unique_ptr<RowCursor> Copy() const override;

private:
    struct Column {
        QByteArray buffer;
        unsigned long length = 0;
        char isNull = 0;
        char truncated = 0;
        bool binary = false;
    };

    void Run(const std::function<int()>& call) const;
    void Start();
    void BindColumns();
    // The next row into the columns' buffers; false at the end.
    bool Next(bool readValues);
    QVariant Value(int column) const;

    std::shared_ptr<MariaDbSession> session_;
    QByteArray sql_;
    st_mysql_stmt* statement_ = nullptr;
    std::vector<Column> columns_;
    std::vector<st_mysql_bind> binds_;
};

} // namespace ts
