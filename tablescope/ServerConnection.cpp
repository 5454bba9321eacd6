#include "ServerConnection.h"

#include "Exception.h"
#include "Interaction.h"
#include "ServerConnectDialog.h"

#include <QSettings>

namespace {

const QString kServer = QStringLiteral("dialogs/server");

} // namespace

ServerConnection::ServerConnection(QWidget* window) : QObject(window), window_(window) {}

std::optional<ServerConnection::Login> ServerConnection::Ask(const QString& title) const {
    ServerConnectDialog dialog(window_);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.SetAddress(last_);
    if (ts::DefaultInteraction().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return Login{dialog.Address(), dialog.Password()};
}

void ServerConnection::SaveState(QSettings& settings) const {
    settings.setValue(kServer,
                      last_.database.isEmpty() && last_.user.isEmpty() ? QString() : last_.Url());
}

void ServerConnection::RestoreState(QSettings& settings) {
    try {
        last_ = ts::ParseServerUrl(settings.value(kServer).toString());
    } catch (const ts::Exception&) {
        last_ = {}; // none yet, or not one the program wrote
    }
}
