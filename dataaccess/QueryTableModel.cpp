#include "QueryTableModel.h"

#include "Exception.h"
#include "Query.h"

namespace ts {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::SetQuery(Query* query) {
    if (query == query_)
        return;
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
        connect(query_, &Query::RowsFetched, this, [this](int, int last) {
            if (!Shown() || last < shownRows_)
                return;
            announcing_ = true;
            beginInsertRows({}, shownRows_, last);
            shownRows_ = last + 1;
            endInsertRows();
            announcing_ = false;
        });
        connect(query_, &QObject::destroyed, this, [this] { SetQuery(nullptr); });
    }
    endResetModel();
}

bool QueryTableModel::Shown() const {
    return query_ && !resetting_;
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
    if (query_->Active() && query_->RowCount() == 0)
        Fetch(); // still resetting: the rows join without insert signals
    resetting_ = false;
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
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant& value = query_->Rows(index.row()).at(index.column());
    if (value.isNull())
        return {};
    // Binary values are not text: the grid names them, an editor gets the bytes.
    if (role == Qt::DisplayRole && value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    return value;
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
        Fetch();
}

// Views fetch from inside their own event handling, where an exception must not pass: a row
// that fails to read ends the result and is reported by signal.
void QueryTableModel::Fetch() {
    try {
        query_->FetchMore(chunkSize_);
    } catch (const Exception& e) {
        Q_EMIT FetchFailed(e.Message());
    }
}

} // namespace ts
