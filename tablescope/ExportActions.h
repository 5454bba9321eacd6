#pragma once

#include <QObject>

class ConnectionWarnings;
class QMenuBar;
class QSettings;
class QWidget;
class ServerConnection;

namespace ts {
class Connection;
class Query;
} // namespace ts

// "Export": the grid's whole result as CSV, the open database as a new SQLite file or copied to
// a server database. Each runs as the connection's long work; Cancel leaves no file.
class ExportActions : public QObject {
    Q_OBJECT
public:
    ExportActions(ts::Connection& connection, ts::Query& results, ConnectionWarnings& warnings,
                  ServerConnection& servers, QMenuBar* menuBar, QWidget* window);

    // The folders the save dialogs start in.
    void SaveState(QSettings& settings) const;
    void RestoreState(QSettings& settings);

private:
    void ExportResults();
    void ExportDatabase();
    void ExportServer();

    ts::Connection& connection_;
    ts::Query& results_;
    ConnectionWarnings& warnings_;
    ServerConnection& servers_;
    QString csvFileName_;
    QString sqliteFileName_;
};
