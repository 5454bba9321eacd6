#pragma once

#include "core/FieldDisplay.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace ts {

class Query;

// A table model over a Query for grids: the rows are the query's counted rows, read as the view
// shows them; cells show their values as text aligned by field type (FieldDisplay), headers the
// fields' display labels; the model resets when the query opens, closes or is destroyed.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr);

    Query* GetQuery() const;
    void SetQuery(Query* query);

    // The rows counted by each fetchMore; throws ERangeError below 1.
    int ChunkSize() const { return chunkSize_; }
    void SetChunkSize(int rows);
    // Counts the rest of the result at once: the last row becomes known.
    void FetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // Reading further rows failed; the rows before stay, the result ends there.
    void FetchFailed(const QString& message);

private:
    void Fetch(int rows);
    void BeginChange();
    void EndChange();
    void AddRows(int last);
    void QueryDestroyed();
    bool Shown() const; // a query is set and no reset is held open

    QPointer<Query> query_;
    int chunkSize_ = 256;
    int shownRows_ = 0;
    bool resetting_ = false;
    // While a reset or an insertion is being announced, listeners that fetch in response would
    // nest a second change inside it; they fetch on their next look instead.
    bool announcing_ = false;
    // A row that fails to read is reported once until the next reset, not for every cell.
    mutable bool readFailed_ = false;
    DisplayFormat display_; // the locale's formats at the model's making
};

} // namespace ts
