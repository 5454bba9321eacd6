#include "connection/QueryTableModel.h"

#include "Exception.h"
#include "core/FieldDisplay.h"
#include "connection/Query.h"

#include <limits>
#include <utility>

namespace ts {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

Query* QueryTableModel::GetQuery() const {
    return query_;
}

void QueryTableModel::SetQuery(Query* query) {
    if (query == query_)
        return;
    if (!resetting_)
        beginResetModel();
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    resetting_ = false;
    shownRows_ = query_ ? query_->RowCount() : 0;
    if (query_) {
        connect(query_, &Query::AboutToChange, this, &QueryTableModel::BeginChange);
        connect(query_, &Query::Changed, this, &QueryTableModel::EndChange);
        connect(query_, &Query::ControlsEnabled, this, &QueryTableModel::EndChange);
        connect(query_, &Query::DisplayLabelChanged, this, [this](int field) {
            if (Shown())
                Q_EMIT headerDataChanged(Qt::Horizontal, field, field);
        });
        connect(query_, &Query::RowsAdded, this, [this](int, int last) { AddRows(last); });
        connect(query_, &Query::FetchFailed, this, &QueryTableModel::FetchFailed);
        connect(query_, &QObject::destroyed, this, &QueryTableModel::QueryDestroyed);
    }
    endResetModel();
}

void QueryTableModel::SetChunkSize(int rows) {
    if (rows < 1)
        throw ERangeError(QStringLiteral("Chunk size %1 is below 1").arg(rows));
    chunkSize_ = rows;
}

// The guarded pointer is already null here: the rows go without asking the query.
void QueryTableModel::QueryDestroyed() {
    if (!resetting_)
        beginResetModel();
    resetting_ = false;
    shownRows_ = 0;
    endResetModel();
}

bool QueryTableModel::Shown() const {
    return query_ && !resetting_;
}

void QueryTableModel::AddRows(int last) {
    if (!Shown() || last < shownRows_)
        return;
    announcing_ = true;
    beginInsertRows({}, shownRows_, last);
    shownRows_ = last + 1;
    endInsertRows();
    announcing_ = false;
}

void QueryTableModel::BeginChange() {
    if (resetting_)
        return;
    beginResetModel();
    resetting_ = true;
}

// While the query's controls are disabled the reset stays open: views show nothing until the
// last EnableControls.
void QueryTableModel::EndChange() {
    if (!resetting_ || !query_ || query_->ControlsDisabled())
        return;
    resetting_ = false;
    readFailed_ = false;
    shownRows_ = query_->RowCount();
    announcing_ = true;
    endResetModel();
    announcing_ = false;
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !Shown() ? 0 : shownRows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !Shown() ? 0 : query_->FieldCount();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!Shown() || !index.isValid() || index.row() >= shownRows_ ||
        index.column() >= query_->FieldCount())
        return {};
    const Field& field = query_->Fields(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(DisplayAlignment(field.DataType()) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    QVariant value;
    try {
        value = query_->Rows(index.row()).at(index.column());
    } catch (const Exception& e) {
        // Views ask from inside their painting, where an exception must not pass.
        if (!std::exchange(readFailed_, true))
            Q_EMIT const_cast<QueryTableModel*>(this)->FetchFailed(e.Message());
        return {};
    }
    if (value.isNull())
        return {};
    // An editor gets the value itself, the grid its text.
    if (role == Qt::EditRole)
        return value;
    return display_.Text(value, field.DataType(), field.Precision());
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !Shown())
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= query_->FieldCount())
        return {};
    return query_->Fields(section).DisplayLabel();
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && Shown() && !announcing_ && query_->CanFetchMore();
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        Fetch(chunkSize_);
}

void QueryTableModel::FetchAll() {
    if (canFetchMore({}))
        Fetch(std::numeric_limits<int>::max());
}

// Views fetch from inside their own event handling, where an exception must not pass: a row
// that fails ends the result and is reported by signal.
void QueryTableModel::Fetch(int rows) {
    try {
        query_->FetchMore(rows);
    } catch (const Exception& e) {
        Q_EMIT FetchFailed(e.Message());
    }
}

} // namespace ts
