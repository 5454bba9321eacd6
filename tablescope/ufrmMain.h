#pragma once

#include "core/SavedQuery.h"
#include "servers/ServerAddress.h"

#include <QMainWindow>
#include <optional>

class QAction;
class QMenu;
class QLabel;
class QListWidget;
class QPushButton;
class QSettings;
class QTabWidget;
class QTableView;
class CollapsiblePanel;
class LongWorkRunner;
class RecentDatabasesMenu;
class ResultsGrid;
class SqlMemo;
class TatADODatabase;
class TatMetaSQL;
class TatVisualQuery;

namespace ts {
class Connection;
class Query;
class QueryTableModel;
} // namespace ts

// The main window: open an Access database, list its tables and a table's fields, run typed SQL
// into the results grid. Every component carries its name as objectName.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 683;
    static constexpr int kClientHeight = 488;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens `file` as Open Database does after its dialog, without announcing it.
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
    void lstTablesClick();
    void btnProcessClick();
    // The saved query picked in lstQueries: its columns, its SQL on the text page, its rows, and
    // a new definition of the builder from it.
    void lstQueriesClick();
    void ShowSqlClick();
    void RunQueryClick();
    void OpenInBuilderClick();
    // The builder's definitions from and to a query file.
    void OpenQueriesClick();
    void SaveQueriesAsClick();
    // The grid's whole result as CSV; the open database as a new SQLite file.
    void ExportResultsClick();
    void ExportDatabaseClick();
    void ExportServerClick();

    ts::Connection* con1() const { return con1_; }
    ts::Query* qryWorking() const { return qryWorking_; }
    TatADODatabase* atdtbs1() const { return atdtbs1_; }
    TatMetaSQL* atmtsql1() const { return atmtsql1_; }
    TatVisualQuery* atvslqry1() const { return atvslqry1_; }
    // Runs the connection's long work off the GUI thread, with a progress dialog after a moment.
    LongWorkRunner* workRunner() const { return workRunner_; }

    // The builder's change event: the window takes nothing from it.
    void atvslqry1MetaSqlChange(QObject* Sender);

protected:
    // Ctrl+Enter and F5 in the SQL editor run Process Query.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While long work runs, closing cancels it and closes the window once the work stopped.
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window opens as if picked in Open Database.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* CreateQueryArea();
    QWidget* CreateTablesPanel();
    QWidget* CreateResultsArea();
    void CreateQueryBuilder();
    // The builder writes the dialect of the open database: Access SQL for files, the server's own
    // with names as the server spells them.
    void SetBuilderSyntax(std::optional<ts::ServerKind> server);
    void CloseDatabase();
    void Connect(const QString& file);
    // Shows what the connection reported since the last call (rows a damaged file lost, ...).
    void ShowNewWarnings();
    void CreateQueriesMenu();
    void CreateSavedQueriesMenu();
    void ListSavedQueries();
    const ts::SavedQuery& CurrentSavedQuery() const;
    // Runs `sql` into the grid once the values of the parameters of the saved queries it names
    // are given; nothing when they are not.
    void RunWithParameters(const QString& sql);
    void CreateEditMenu();
    void CreateExportMenu();
    void CreateRecentDatabasesMenu();
    // A save dialog's answer with `suffix` added when it has none; nullopt when cancelled, or
    // when the name with the suffix is a file the user does not want replaced.
    std::optional<QString> ChooseTarget(const QString& caption, const QStringList& filters,
                                        const QString& suffix, const QString& start);
    // The builder's definitions as last opened or saved: what "changed" compares with.
    void RememberSavedQueries();

    LongWorkRunner* workRunner_;
    ts::Connection* con1_;
    ts::Query* qryWorking_;
    ts::QueryTableModel* ds1_;
    TatADODatabase* atdtbs1_;
    TatMetaSQL* atmtsql1_;
    TatVisualQuery* atvslqry1_ = nullptr;
    QString dlgOpenFileName_; // the open dialog keeps its file name when cancelled
    int fieldsRow_ = -1;      // the row of lstTables whose fields lstFields shows
    int queryFieldsRow_ = -1; // the row of lstQueries whose columns lstFields shows
    QList<ts::SavedQuery> fileQueries_; // all of the file's, hidden ones too
    QList<ts::SavedQuery> listedQueries_; // those of lstQueries, in its order
    QStringList warningsShown_;
    QString queriesFileName_;
    QString savedQueries_;
    QString csvFileName_;
    QString sqliteFileName_;
    bool closeWhenIdle_ = false;
    QString openFolder_; // where the Open Database dialog starts
    RecentDatabasesMenu* recentDatabases_ = nullptr;
    ts::ServerAddress lastServer_; // what Connect to Server offers; never with a password

    QAction* OpenDatabase1_ = nullptr;
    QAction* ConnectToServer1_ = nullptr;
    QMenu* Edit1_ = nullptr;
    QTabWidget* pgs1_ = nullptr;
    SqlMemo* mmo1_ = nullptr;
    SqlMemo* mmo2_ = nullptr;
    QPushButton* btnProcessQuery_ = nullptr;
    CollapsiblePanel* pnlTables_ = nullptr;
    QLabel* lblDatabaseName_ = nullptr;
    QListWidget* lstTables_ = nullptr;
    QListWidget* lstFields_ = nullptr;
    QListWidget* lstQueries_ = nullptr;
    ResultsGrid* dbgrd1_ = nullptr;
    QLabel* lblWarnings_ = nullptr;
};

