// What a desktop window does around its own work: its state kept between runs, the recent
// databases, files dropped on it.
#include "ufrmMain.h"

#include "Application.h"
#include "CommandLine.h"
#include "connection/Connection.h"
#include "ExportActions.h"
#include "Interaction.h"
#include "QueriesMenu.h"
#include "RecentDatabasesMenu.h"
#include "ServerConnection.h"
#include "Settings.h"
#include "WindowState.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>

namespace {

// The one local file that `data` carries, if it carries exactly one.
QString DroppedFile(const QMimeData* data) {
    if (!data || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

const QString kRecent = QStringLiteral("recentDatabases");

} // namespace

void TForm1::CreateRecentDatabasesMenu() {
    recentDatabases_ = new RecentDatabasesMenu(this);
    recentDatabases_->onOpen = [this](const QString& file) { Guarded([&] { OpenPickedDatabase(file); })(); };
    recentDatabases_->onClearCache = [] { ts::DefaultInteraction().ShowInformation(ClearCache()); };
    menuBar()->addMenu(recentDatabases_);
    setAcceptDrops(true);
}

void TForm1::OpenPickedDatabase(const QString& file) {
    if (!queriesMenu_->OfferToSave())
        return;
    OpenDatabaseFile(file);
    openFolder_ = FolderOf(file);
    ts::DefaultInteraction().ShowInformation(QStringLiteral("Database connected - now type in your SQL"));
}

void TForm1::SaveState(QSettings& settings) const {
    SaveWindowState(*this, settings);
    settings.setValue(kRecent, recentDatabases_->Files().Files());
    settings.setValue(QStringLiteral("dialogs/openDatabase"), openFolder_);
    servers_->SaveState(settings);
    queriesMenu_->SaveState(settings);
    exports_->SaveState(settings);
    settings.sync();
}

void TForm1::RestoreState(QSettings& settings) {
    RestoreWindowState(*this, settings);
    con1_->SetCache(CacheFromSettings(settings));
    recentDatabases_->Files().SetFiles(settings.value(kRecent).toStringList());
    openFolder_ = settings.value(QStringLiteral("dialogs/openDatabase")).toString();
    servers_->RestoreState(settings);
    queriesMenu_->RestoreState(settings);
    exports_->RestoreState(settings);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    Guarded([&] { OpenPickedDatabase(file); })();
}
