#pragma once

#include "connection/Connection.h"
#include "core/Field.h"
#include "core/RowCursor.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>

namespace ts {

class RowWindow;

// A dataset over one SQL statement, in the role of the platform's ADO query. Opening counts the
// first rows; the rest are counted in short slices on the event loop (or at once by FetchAll),
// stepping through the result without keeping it. Rows are read when asked for and held in a
// bounded window, so a result of any size opens at once and keeps little memory.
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

    // The rows counted so far, and counting further ones. FetchMore and FetchAll throw
    // EDatabaseError when a row fails; the rows before it stay and the result ends there.
    int RowCount() const { return rowCount_; }
    bool CanFetchMore() const;
    int FetchMore(int count); // the number of rows added
    void FetchAll();
    // Rows counted during Open; the rest follow on the event loop.
    int OpenCountLimit() const { return openCountLimit_; }
    void SetOpenCountLimit(int rows) { openCountLimit_ = rows; }

    // A counted row, read when it is not held. Throws EDatabaseError when reading fails.
    Row Rows(int index) const;
    int RowsHeld() const; // rows kept in memory

    // While controls are disabled, views hold their refresh until the last EnableControls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

Q_SIGNALS:
    void AboutToChange(); // before the dataset opens or closes
    void Changed();       // after it opened or closed
    void ControlsEnabled();
    void DisplayLabelChanged(int fieldIndex);
    void RowsAdded(int first, int last);
    // Counting on the event loop stopped at a row that failed; the result ends before it.
    void FetchFailed(const QString& message);

private:
    Connection& RequireConnection() const;
    void CountSlice();

    QPointer<Connection> connection_;
    QString sql_;
    std::unique_ptr<RowCursor> cursor_;  // reads the rows of the window
    std::unique_ptr<RowCursor> counter_; // counts, independently of reading
    std::unique_ptr<RowWindow> window_;
    std::deque<std::unique_ptr<Field>> fields_;
    int rowCount_ = 0;
    int openCountLimit_ = 256;
    QTimer countTimer_;
    int disableCount_ = 0;
};

} // namespace ts
