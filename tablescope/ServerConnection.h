#pragma once

#include "servers/ServerAddress.h"

#include <QObject>
#include <optional>

class QSettings;
class QWidget;

// The server the window last connected or exported to: offered by the next "Connect to Server"
// dialog, and kept between runs without its password.
class ServerConnection : public QObject {
    Q_OBJECT
public:
    struct Login {
        ts::ServerAddress address;
        QString password;
    };

    explicit ServerConnection(QWidget* window);

    // Asks for a server, its database and a password, offering the last server; nullopt when
    // cancelled. An empty `title` keeps the dialog's own.
    std::optional<Login> Ask(const QString& title = {}) const;

    const ts::ServerAddress& Last() const { return last_; }
    void SetLast(const ts::ServerAddress& address) { last_ = address; }

    void SaveState(QSettings& settings) const;
    void RestoreState(QSettings& settings);

private:
    QWidget* window_;
    ts::ServerAddress last_;
};
