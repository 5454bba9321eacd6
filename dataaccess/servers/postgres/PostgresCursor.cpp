#include "servers/postgres/PostgresCursor.h"

#include "Exception.h"
#include "servers/postgres/PostgresSession.h"

#include <QRegularExpression>
#include <libpq-fe.h>

#include <atomic>

namespace ts {
namespace {

// Type OIDs of the built-in types (pg_type.dat).
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kUuid = 2950
};

FieldDef FieldOfType(const QString& name, Oid type) {
    switch (type) {
    case kBool: return {name, ftBoolean};
    case kBytea: return {name, ftBlob};
    case kInt2: return {name, ftSmallint};
    case kInt4: case kOid: return {name, ftInteger};
    case kInt8: return {name, ftLargeint};
    case kFloat4: return {name, ftFloat, 7};
    case kFloat8: return {name, ftFloat};
    case kNumeric: return {name, ftFMTBcd};
    case kText: return {name, ftMemo};
    case kBpchar: return {name, ftFixedChar};
    case kVarchar: return {name, ftString};
    case kDate: return {name, ftDate};
    case kTime: return {name, ftTime};
    case kTimestamp: case kTimestampTz: return {name, ftDateTime};
    case kUuid: return {name, ftGuid};
    default: return {name, ftString};
    }
}

QVariant ValueOf(const PGresult* result, int row, int column, Oid type) {
    if (PQgetisnull(result, row, column))
        return NullValue();
    const char* text = PQgetvalue(result, row, column);
    switch (type) {
    case kBool:
        return text[0] == 't';
    case kInt2: case kInt4: case kInt8: case kOid:
        return QByteArray(text).toLongLong();
    case kFloat4: case kFloat8: case kNumeric:
        return QByteArray(text).toDouble();
    case kBytea: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, PQgetlength(result, row, column));
    }
}

// Statements a cursor can walk: queries.
bool IsQuery(const QByteArray& sql) {
    static const QRegularExpression query(
        QStringLiteral(R"(^(\s|--[^\n]*\n|/\*.*?\*/)*(\(|select\b|with\b|values\b|table\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return query.match(QString::fromUtf8(sql)).hasMatch();
}

} // namespace

FieldDefs PostgresCursor::Describe(const PostgresSession& session, const QByteArray& sql,
                                   QVector<unsigned>* types) {
    session.Run([&](PGconn* conn) { return PQsendPrepare(conn, "", sql.constData(), 0, nullptr); });
    const PgResult description = session.Run([](PGconn* conn) { return PQsendDescribePrepared(conn, ""); });
    const PGresult* d = description.get();
    if (PQnparams(d) > 0)
        throw EDatabaseError(QStringLiteral("The statement uses the parameter $1, which has no value."));
    FieldDefs fields;
    for (int i = 0; i < PQnfields(d); ++i) {
        fields.append(FieldOfType(QString::fromUtf8(PQfname(d, i)), PQftype(d, i)));
        if (types)
            types->append(PQftype(d, i));
    }
    return fields;
}

PostgresCursor::PostgresCursor(std::shared_ptr<PostgresSession> session, const QByteArray& sql)
    : session_(std::move(session)), sql_(sql) {
    fields_ = Describe(*session_, sql_, &types_);
    if (ReturnsRows())
        Declare();
}

PostgresCursor::PostgresCursor(const PostgresCursor& other)
    : RowCursor(other), session_(other.session_), sql_(other.sql_), types_(other.types_), held_(other.held_) {
    atEnd_ = false;
    if (!held_)
        Declare();
}

PostgresCursor::~PostgresCursor() {
    if (name_.isEmpty() || PQstatus(session_->Handle()) != CONNECTION_OK)
        return;
    try {
        session_->Exec("CLOSE " + name_);
    } catch (const Exception&) {
        // the server has dropped it already
    }
}

void PostgresCursor::Declare() {
    if (!IsQuery(sql_)) {
        held_.reset(session_->Exec(sql_).release(), PQclear);
        return;
    }
    static std::atomic<int> serial{0};
    const QByteArray name = "tablescope_rows_" + QByteArray::number(++serial);
    session_->Exec("DECLARE " + name + " SCROLL CURSOR WITH HOLD FOR " + sql_);
    name_ = name;
}

int PostgresCursor::Execute() {
    if (!ReturnsRows())
        return QByteArray(PQcmdTuples(session_->Exec(sql_).get())).toInt();
    int passed = 0;
    while (!atEnd_)
        Skip(1 << 20, passed);
    return held_ ? QByteArray(PQcmdTuples(held_.get())).toInt() : 0;
}

void PostgresCursor::Take(const PGresult* result, int first, int count, QVector<Row>& rows) const {
    for (int r = first; r < first + count; ++r) {
        Row row(static_cast<int>(types_.size()));
        for (int c = 0; c < row.size(); ++c)
            row[c] = ValueOf(result, r, c, types_[c]);
        rows.append(row);
    }
}

int PostgresCursor::Fetch(int count, QVector<Row>& rows) {
    if (atEnd_ || count <= 0)
        return 0;
    int got = 0;
    if (held_) {
        got = std::min(count, PQntuples(held_.get()) - position_);
        Take(held_.get(), position_, got, rows);
        position_ += got;
    } else {
        const PgResult result = session_->Exec("FETCH FORWARD " + QByteArray::number(count) + " FROM " + name_);
        got = PQntuples(result.get());
        Take(result.get(), 0, got, rows);
    }
    atEnd_ = got < count;
    return got;
}

void PostgresCursor::Skip(int count, int& passed) {
    if (atEnd_ || count <= 0)
        return;
    int moved = 0;
    if (held_) {
        moved = std::min(count, PQntuples(held_.get()) - position_);
        position_ += moved;
    } else {
        const PgResult result = session_->Exec("MOVE FORWARD " + QByteArray::number(count) + " FROM " + name_);
        moved = QByteArray(PQcmdTuples(result.get())).toInt();
    }
    passed += moved;
    atEnd_ = moved < count;
}

void PostgresCursor::Rewind() {
    if (!name_.isEmpty())
        session_->Exec("MOVE ABSOLUTE 0 FROM " + name_);
    position_ = 0;
    atEnd_ = false;
}

std::unique_ptr<RowCursor> PostgresCursor::Copy() const {
    return std::unique_ptr<RowCursor>(new PostgresCursor(*this));
}

} // namespace ts
