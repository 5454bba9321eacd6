#include "ExportActions.h"

#include "Application.h"
#include "connection/Connection.h"
#include "ConnectionWarnings.h"
#include "CsvExport.h"
#include "Exception.h"
#include "Interaction.h"
#include "connection/Query.h"
#include "SaveTarget.h"
#include "ServerConnection.h"
#include "copy/ServerExport.h"
#include "copy/SqliteExport.h"
#include "WindowState.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {

// An export's progress as the progress dialog shows it.
ts::ExportProgress ExportReport(const ts::WorkMonitor& monitor) {
    return [&monitor](int finished, int total, const QString& table) {
        monitor.Report({table.isEmpty() ? QStringLiteral("Exporting the database")
                                        : QStringLiteral("Exporting table %1 (%2 of %3 tables)")
                                              .arg(table)
                                              .arg(finished + 1)
                                              .arg(total),
                        finished, total});
    };
}

const QString kCsv = QStringLiteral("dialogs/csv");
const QString kSqlite = QStringLiteral("dialogs/sqlite");

} // namespace

ExportActions::ExportActions(ts::Connection& connection, ts::Query& results,
                             ConnectionWarnings& warnings, ServerConnection& servers,
                             QMenuBar* menuBar, QWidget* window)
    : QObject(window), connection_(connection), results_(results), warnings_(warnings),
      servers_(servers) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("Export"));
    menu->setObjectName(QStringLiteral("Export1"));
    QAction* csv = menu->addAction(QStringLiteral("Results as CSV..."));
    csv->setObjectName(QStringLiteral("ExportResults1"));
    connect(csv, &QAction::triggered, this, Guarded([this] { ExportResults(); }));
    QAction* database = menu->addAction(QStringLiteral("Database as SQLite..."));
    database->setObjectName(QStringLiteral("ExportDatabase1"));
    connect(database, &QAction::triggered, this, Guarded([this] { ExportDatabase(); }));
    QAction* server = menu->addAction(QStringLiteral("Database to Server..."));
    server->setObjectName(QStringLiteral("ExportServer1"));
    connect(server, &QAction::triggered, this, Guarded([this] { ExportServer(); }));
}

void ExportActions::SaveState(QSettings& settings) const {
    settings.setValue(kCsv, FolderOf(csvFileName_));
    settings.setValue(kSqlite, FolderOf(sqliteFileName_));
}

void ExportActions::RestoreState(QSettings& settings) {
    csvFileName_ = settings.value(kCsv).toString();
    sqliteFileName_ = settings.value(kSqlite).toString();
}

void ExportActions::ExportResults() {
    if (!results_.Active())
        throw ts::EDatabaseError(
            QStringLiteral("There is no result to export: run a query first."));
    const auto file =
        ChooseSaveTarget(QStringLiteral("Export Results as CSV"),
                         {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")},
                         QStringLiteral("csv"), csvFileName_);
    if (!file)
        return;
    // Taken here: the builder's apply may change the query's text while the export runs.
    const QString sql = results_.SQL();
    connection_.RunLong(QStringLiteral("Exporting the results"),
                        [&] { WriteCsvFile(connection_, sql, *file); });
    csvFileName_ = *file;
}

void ExportActions::ExportDatabase() {
    const auto warnings = warnings_.ShowNewOnExit();
    if (!connection_.Connected())
        throw ts::EDatabaseError(QStringLiteral("There is no database to export: open one first."));
    const auto file =
        ChooseSaveTarget(QStringLiteral("Export Database as SQLite"),
                         {QStringLiteral("SQLite databases (*.sqlite *.db *.sqlite3)"),
                          QStringLiteral("All files (*)")},
                         QStringLiteral("sqlite"), sqliteFileName_);
    if (!file)
        return;
    const ts::WorkMonitor& monitor = connection_.Monitor();
    connection_.RunLong(QStringLiteral("Exporting the database"), [&] {
        const bool done =
            ts::ExportToSqlite(connection_, *file, ExportReport(monitor), &monitor.Token());
        if (!done)
            throw ts::EDatabaseError(QStringLiteral("The export was cancelled."));
    });
    sqliteFileName_ = *file;
}

void ExportActions::ExportServer() {
    const auto warnings = warnings_.ShowNewOnExit();
    if (!connection_.Connected())
        throw ts::EDatabaseError(QStringLiteral("There is no database to export: open one first."));
    const auto login = servers_.Ask(QStringLiteral("Export Database to Server"));
    if (!login)
        return;
    const ts::ServerAddress& address = login->address;
    std::unique_ptr<ts::ServerExport> target;
    QStringList existing;
    connection_.RunLong(QStringLiteral("Connecting to %1").arg(address.DisplayName()), [&] {
        target = std::make_unique<ts::ServerExport>(address, login->password);
        existing = target->ExistingTables(connection_);
    });
    servers_.SetLast(address);
    if (!existing.isEmpty() &&
        !ts::DefaultInteraction().Confirm(
            QStringLiteral("The database %1 already has the tables %2. Replace them?")
                .arg(address.DisplayName(), existing.join(QStringLiteral(", ")))))
        return;
    const ts::WorkMonitor& monitor = connection_.Monitor();
    bool done = false;
    int tables = 0;
    connection_.RunLong(QStringLiteral("Exporting the database"), [&] {
        const ts::ExportProgress report = ExportReport(monitor);
        try {
            done = target->Run(
                connection_, existing,
                [&](int finished, int total, const QString& table) {
                    tables = total;
                    report(finished, total, table);
                },
                &monitor);
        } catch (const ts::Exception&) {
            if (!monitor.Cancelled()) // a Cancel that stopped the reader says how far the copy got
                throw;
        }
    });
    if (!done)
        throw ts::EDatabaseError(
            QStringLiteral("The export to %1 was cancelled: %2 of %3 tables were copied, the "
                           "table under way was left out.")
                .arg(address.DisplayName())
                .arg(target->TablesCopied())
                .arg(tables));
    QStringList said{QStringLiteral("The database was copied to %1: %2 tables.")
                         .arg(address.DisplayName())
                         .arg(tables)};
    for (const QString& message :
         target->Losses() + QStringList{target->LeftoversMessage(), target->NamesMessage()})
        if (!message.isEmpty())
            said << message;
    ts::DefaultInteraction().ShowInformation(said.join(u'\n'));
}
