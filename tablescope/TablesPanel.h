#pragma once

#include <QObject>

class CollapsiblePanel;
class ConnectionWarnings;
class QLabel;
class QListWidget;
class SavedQueriesPanel;

namespace ts {
class Connection;
} // namespace ts

// The panel "Table And Field Names": the open database's name, its tables, its saved queries and
// the fields of the table or saved query picked last.
class TablesPanel : public QObject {
    Q_OBJECT
public:
    TablesPanel(ts::Connection& connection, ConnectionWarnings& warnings,
                SavedQueriesPanel& queries, QObject* parent);

    // No parent until the window places it.
    CollapsiblePanel* Widget() const { return pnlTables_; }

    void SetDatabaseName(const QString& name);
    void ListTables();
    // Empties the tables and the fields.
    void Clear();

private:
    void ShowTableFields();
    void ShowQueryFields();
    // The row of `list` whose fields show; -1 when they are another list's, or none.
    int ShownRow(const QListWidget* list) const { return list == shownList_ ? shownRow_ : -1; }
    void SetShown(const QListWidget* list, int row);

    ts::Connection& connection_;
    ConnectionWarnings& warnings_;
    SavedQueriesPanel& queries_;
    CollapsiblePanel* pnlTables_;
    QLabel* lblDatabaseName_;
    QListWidget* lstTables_;
    QListWidget* lstFields_;
    const QListWidget* shownList_ = nullptr; // whose row's fields lstFields shows
    int shownRow_ = -1;
};
