#pragma once

#include "Connection.h"
#include "Field.h"
#include "RowCursor.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <memory>

namespace ts {


// A dataset over one SQL statement, in the role of the platform's ADO query. Rows are read from
// the cursor on demand (FetchMore), so a large result opens at once.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    Connection* GetConnection() const { return connection_; }
    void SetConnection(Connection* connection);

    QString SQL() const { return sql_; }
    void SetSQL(const QString& value); // closes an open query

    bool Active() const { return cursor_ != nullptr; }
    void SetActive(bool value);
    // Runs the statement and shows its rows. A statement without rows takes effect once and
    // then fails with "CommandText does not return a result set".
    void Open();
    void Close();
    // Runs a statement and discards any rows; the number of rows it changed.
    int ExecSQL();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index) { return *fields_.at(index); }
    const Field& Fields(int index) const { return *fields_.at(index); }
    Field* FindField(const QString& name);   // without regard to case; nullptr when absent
    Field& FieldByName(const QString& name); // throws EDatabaseError when absent

    // Rows read so far, and reading further ones.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Row& Rows(int index) const { return rows_.at(index); }
    bool CanFetchMore() const;
    int FetchMore(int count); // the number of rows added
    void FetchAll();

    // While controls are disabled, views hold their refresh until the last EnableControls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

Q_SIGNALS:
    void AboutToChange(); // before the dataset opens or closes
    void Changed();       // after it opened or closed
    void ControlsEnabled();
    void DisplayLabelChanged(int fieldIndex);
    void RowsFetched(int first, int last);

private:
    std::unique_ptr<RowCursor> PrepareCursor();
    void AdoptCursor(std::unique_ptr<RowCursor> cursor);

    QPointer<Connection> connection_;
    QString sql_;
    std::unique_ptr<RowCursor> cursor_;
    std::deque<std::unique_ptr<Field>> fields_;
    QVector<Row> rows_;
    int disableCount_ = 0;
};

} // namespace ts
