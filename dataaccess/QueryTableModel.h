#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace ts {

class Query;

// A table model over a Query for grids: rows are read in chunks as the view scrolls, headers
// show the fields' display labels, and the model resets when the query opens or closes.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr);

    Query* GetQuery() const { return query_; }
    void SetQuery(Query* query);

    int ChunkSize() const { return chunkSize_; }
    void SetChunkSize(int rows) { chunkSize_ = rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // Reading further rows failed; the rows read so far stay, the result ends there.
    void FetchFailed(const QString& message);

private:
    void Fetch();
    void BeginChange();
    void EndChange();
    bool Shown() const; // a query is set and no reset is held open

    QPointer<Query> query_;
    int chunkSize_ = 256;
    int shownRows_ = 0;
    bool resetting_ = false;
    // While a reset or an insertion is being announced, listeners that fetch in response would
    // nest a second change inside it; they fetch on their next look instead.
    bool announcing_ = false;
};

} // namespace ts
