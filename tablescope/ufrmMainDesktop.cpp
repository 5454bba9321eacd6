// What a desktop window does around its own work: its state kept between runs, the recent
// databases, files dropped on it.
#include "ufrmMain.h"

#include "Application.h"
#include "CommandLine.h"
#include "connection/Connection.h"
#include "Interaction.h"
#include "Exception.h"
#include "RecentDatabasesMenu.h"
#include "Settings.h"
#include "WindowState.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>

namespace {

// The folder a file dialog starts in next time, from the file or folder it was last given.
QString FolderOf(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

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
    OpenDatabaseFile(file);
    openFolder_ = FolderOf(file);
    ts::DefaultInteraction().ShowInformation(QStringLiteral("Database connected - now type in your SQL"));
}

void TForm1::SaveState(QSettings& settings) const {
    SaveWindowState(*this, settings);
    settings.setValue(kRecent, recentDatabases_->Files().Files());
    settings.setValue(QStringLiteral("dialogs/openDatabase"), openFolder_);
    settings.setValue(QStringLiteral("dialogs/server"), lastServer_.database.isEmpty() && lastServer_.user.isEmpty()
                                                            ? QString()
                                                            : lastServer_.Url());
    settings.setValue(QStringLiteral("dialogs/queries"), FolderOf(queriesFileName_));
    settings.setValue(QStringLiteral("dialogs/csv"), FolderOf(csvFileName_));
    settings.setValue(QStringLiteral("dialogs/sqlite"), FolderOf(sqliteFileName_));
    settings.sync();
}

void TForm1::RestoreState(QSettings& settings) {
    RestoreWindowState(*this, settings);
    con1_->SetCache(CacheFromSettings(settings));
    recentDatabases_->Files().SetFiles(settings.value(kRecent).toStringList());
    openFolder_ = settings.value(QStringLiteral("dialogs/openDatabase")).toString();
    try {
        lastServer_ = ts::ParseServerUrl(settings.value(QStringLiteral("dialogs/server")).toString());
    } catch (const ts::Exception&) {
        lastServer_ = {}; // none yet, or not one the program wrote
    }
    queriesFileName_ = settings.value(QStringLiteral("dialogs/queries")).toString();
    csvFileName_ = settings.value(QStringLiteral("dialogs/csv")).toString();
    sqliteFileName_ = settings.value(QStringLiteral("dialogs/sqlite")).toString();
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
