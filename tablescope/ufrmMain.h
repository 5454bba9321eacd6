#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QPushButton;
class QSettings;
class QTabWidget;
class BuilderPage;
class ConnectionWarnings;
class ExportActions;
class LongWorkRunner;
class QueriesMenu;
class RecentDatabasesMenu;
class ResultsGrid;
class SavedQueriesPanel;
class ServerConnection;
class SqlMemo;
class TablesPanel;
class TatADODatabase;
class TatMetaSQL;
class TatVisualQuery;

namespace ts {
class Connection;
class Query;
class QueryTableModel;
} // namespace ts

// The main window: open an Access database, list its tables and a table's fields, run typed SQL
// into the results grid. Every component carries its name as objectName. The panels and menus
// are parts of their own; the window makes them and wires them together.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 683;
    static constexpr int kClientHeight = 488;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens `file` as Open Database does once it is chosen and the builder's changed queries were
    // dealt with, without announcing it.
    void OpenDatabaseFile(const QString& file);
    // Opens `file` as Open Database does when the user picked it (a recent or a dropped file).
    void OpenPickedDatabase(const QString& file);

    // The window's layout, the recent databases and the file dialogs' folders between runs.
    void SaveState(QSettings& settings) const;
    void RestoreState(QSettings& settings);
    RecentDatabasesMenu* recentDatabases() const { return recentDatabases_; }

    void OpenDatabase1Click();
    // Asks for a server, its database and a password, and connects to it.
    void ConnectToServerClick();
    void btnProcessClick();

    ts::Connection* con1() const { return con1_; }
    ts::Query* qryWorking() const { return qryWorking_; }
    TatADODatabase* atdtbs1() const;
    TatMetaSQL* atmtsql1() const;
    TatVisualQuery* atvslqry1() const;
    // Runs the connection's long work off the GUI thread, with a progress dialog after a moment.
    LongWorkRunner* workRunner() const { return workRunner_; }

protected:
    // Ctrl+Enter and F5 in the SQL editor run Process Query.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While long work runs, closing cancels it and closes the window once the work stopped.
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window opens as if picked in Open Database.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateOpenMenu();
    void CreateEditMenu();
    QWidget* CreateQueryArea();
    QWidget* CreateResultsArea();
    void WireSavedQueries();
    void CloseDatabase();
    void Connect(const QString& file);
    // Lists the open database's tables and saved queries.
    void ListDatabase();
    // Runs `sql` into the grid once the values of the parameters of the saved queries it names
    // are given; nothing when they are not.
    void RunWithParameters(const QString& sql);
    // `sql` on the "Text Based Query" page.
    void ShowTextPage(const QString& sql);
    void CreateRecentDatabasesMenu();

    LongWorkRunner* workRunner_;
    ts::Connection* con1_;
    ts::Query* qryWorking_;
    ts::QueryTableModel* ds1_;
    BuilderPage* builder_;
    ConnectionWarnings* warnings_ = nullptr;
    ServerConnection* servers_ = nullptr;
    SavedQueriesPanel* savedQueries_ = nullptr;
    TablesPanel* tables_ = nullptr;
    QueriesMenu* queriesMenu_ = nullptr;
    ExportActions* exports_ = nullptr;
    bool closeWhenIdle_ = false;
    QString openFolder_; // where the Open Database dialog starts
    RecentDatabasesMenu* recentDatabases_ = nullptr;

    QAction* OpenDatabase1_ = nullptr;
    QAction* ConnectToServer1_ = nullptr;
    QMenu* Edit1_ = nullptr;
    QTabWidget* pgs1_ = nullptr;
    SqlMemo* mmo1_ = nullptr;
    QPushButton* btnProcessQuery_ = nullptr;
    ResultsGrid* dbgrd1_ = nullptr;
};
