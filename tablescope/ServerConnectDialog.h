#pragma once

#include "servers/ServerAddress.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

// "Connect to Server...": the kind of server, host, port, database, user and password. The
// password is asked each time and handed to the connection only; the rest is what the window
// remembers for the next time.
class ServerConnectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ServerConnectDialog(QWidget* parent = nullptr);

    void SetAddress(const ts::ServerAddress& address);
    // The address entered; a host that is a folder or socket path (starting with '/') is the
    // local socket.
    ts::ServerAddress Address() const;
    QString Password() const;

private:
    QComboBox* cmbKind_;
    QLineEdit* edtHost_;
    QSpinBox* edtPort_;
    QLineEdit* edtDatabase_;
    QLineEdit* edtUser_;
    QLineEdit* edtPassword_;
};
