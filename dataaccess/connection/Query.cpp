#include "connection/Query.h"

#include "connection/Connection.h"
#include "Exception.h"
#include "core/RowWindow.h"
#include "TextCompare.h"

#include <QElapsedTimer>
#include <limits>

namespace ts {

Query::Query(QObject* parent) : QObject(parent) {
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, &Query::CountSlice);
}

Query::~Query() = default;

void Query::SetConnection(Connection* connection) {
    if (connection == connection_)
        return;
    Close();
    if (connection_)
        disconnect(connection_, nullptr, this, nullptr);
    connection_ = connection;
    if (connection_) {
        connect(connection_, &Connection::Disconnected, this, &Query::Close);
        connect(connection_, &Connection::WorkStarting, this, [this] { countTimer_.stop(); });
        connect(connection_, &Connection::WorkEnded, this, [this] {
            if (CanFetchMore())
                countTimer_.start();
        });
    }
}

void Query::SetSQL(const QString& value) {
    if (value == sql_)
        return;
    Close();
    sql_ = value;
}

void Query::SetActive(bool value) {
    if (value)
        Open();
    else
        Close();
}

Connection& Query::RequireConnection() const {
    if (!connection_)
        throw EDatabaseError(QStringLiteral("%1: Missing Connection or ConnectionString").arg(objectName()));
    return *connection_;
}

void Query::Open() {
    if (Active())
        return;
    Connection& connection = RequireConnection();
    // The statement and the first rows run as long work; the dataset changes here afterwards.
    std::unique_ptr<RowCursor> cursor;
    std::unique_ptr<RowCursor> counter;
    int counted = 0;
    QString failure; // a row failing among the first ones ends the result there
    const QString sql = sql_; // the worker's own copy: a timer may set another meanwhile
    connection.RunLong(QStringLiteral("Running the query"), [&] {
        cursor = connection.Prepare(sql);
        if (!cursor->ReturnsRows()) {
            cursor->Execute();
            return;
        }
        counter = cursor->Copy();
        try {
            counter->Skip(openCountLimit_, counted);
        } catch (const Exception& e) {
            if (connection.Monitor().Cancelled())
                throw;
            failure = e.Message();
        }
    });
    if (!counter)
        throw EDatabaseError(
            QStringLiteral("%1: CommandText does not return a result set").arg(objectName()));
    // A timer may have changed the statement, or opened it, while this one ran (it waits for this
    // work to end, and installs its result first): the newer one stands.
    if (Active() || sql_ != sql)
        return;
    Q_EMIT AboutToChange();
    cursor_ = std::move(cursor);
    counter_ = std::move(counter);
    window_ = std::make_unique<RowWindow>(*cursor_);
    for (const FieldDef& def : cursor_->Fields()) {
        const int index = static_cast<int>(fields_.size());
        fields_.push_back(std::make_unique<Field>(def, index, [this](int i) {
            Q_EMIT DisplayLabelChanged(i);
        }));
    }
    rowCount_ = counted;
    if (counted > 0)
        Q_EMIT RowsAdded(0, counted - 1);
    if (CanFetchMore())
        countTimer_.start();
    Q_EMIT Changed();
    if (!failure.isEmpty())
        Q_EMIT FetchFailed(failure);
}

void Query::Close() {
    if (!Active())
        return;
    Q_EMIT AboutToChange();
    countTimer_.stop();
    window_.reset();
    counter_.reset();
    cursor_.reset();
    fields_.clear();
    rowCount_ = 0;
    Q_EMIT Changed();
}

int Query::ExecSQL() {
    Close();
    return RequireConnection().Execute(sql_);
}

Field* Query::FindField(const QString& name) {
    for (const auto& field : fields_)
        if (SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

Field& Query::FieldByName(const QString& name) {
    if (Field* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

bool Query::CanFetchMore() const {
    return counter_ && !counter_->AtEnd();
}

int Query::FetchMore(int count) {
    if (!CanFetchMore())
        return 0;
    const int first = rowCount_;
    // Rows counted before a failing one are kept and announced; the failure ends the result.
    const auto announce = [&] {
        const int added = rowCount_ - first;
        if (added > 0)
            Q_EMIT RowsAdded(first, rowCount_ - 1);
        return added;
    };
    try {
        counter_->Skip(count, rowCount_);
    } catch (...) {
        announce();
        throw;
    }
    return announce();
}

void Query::FetchAll() {
    FetchMore(std::numeric_limits<int>::max());
}

// A few milliseconds of counting at a time keep the window answering.
void Query::CountSlice() {
    QElapsedTimer slice;
    slice.start();
    try {
        while (CanFetchMore() && slice.elapsed() < 10)
            FetchMore(2048);
    } catch (const Exception& e) {
        Q_EMIT FetchFailed(e.Message());
    }
    if (!CanFetchMore())
        countTimer_.stop();
}

Row Query::Rows(int index) const {
    if (index < 0 || index >= rowCount_)
        throw EDatabaseError(QStringLiteral("%1: Row %2 out of range").arg(objectName()).arg(index));
    return window_->At(index, rowCount_);
}

int Query::RowsHeld() const {
    return window_ ? window_->RowsHeld() : 0;
}

void Query::DisableControls() {
    ++disableCount_;
}

void Query::EnableControls() {
    if (disableCount_ > 0 && --disableCount_ == 0)
        Q_EMIT ControlsEnabled();
}

} // namespace ts
