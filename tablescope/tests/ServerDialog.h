#pragma once

#include "TestServers.h"
#include "WindowParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// The "Connect to Server" dialog answered as a user types into it.

// What a user types into the dialog: the server of `url` reached by its socket.
struct ServerEntry {
    int kindIndex;
    QString socket, port, database, user, password;
};

inline ServerEntry EntryFor(const ts::test::TestServer& server, const QString& password) {
    const ts::ServerAddress address = ts::ParseServerUrl(server.url);
    QString socket, port;
    for (const auto& [key, value] : address.options)
        (key == "port" ? port : socket) = value;
    return {server.kind == ts::ServerKind::PostgreSql ? 0 : 1, socket, port, address.database, address.user,
            password};
}

// Answers the dialog as a user types, and notes what it offered before.
inline int FillIn(QDialog& dialog, const ServerEntry& entry, QStringList& offered) {
    auto* host = dialog.findChild<QLineEdit*>("edtHost");
    auto* port = dialog.findChild<QSpinBox*>("edtPort");
    auto* database = dialog.findChild<QLineEdit*>("edtDatabase");
    auto* user = dialog.findChild<QLineEdit*>("edtUser");
    auto* password = dialog.findChild<QLineEdit*>("edtPassword");
    offered = {host->text(), database->text(), user->text(), password->text()};
    dialog.findChild<QComboBox*>("cmbKind")->setCurrentIndex(entry.kindIndex);
    for (QLineEdit* edit : {host, database, user, password}) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(host, entry.socket);
    port->selectAll();
    QTest::keyClicks(port, entry.port.isEmpty() ? QStringLiteral("0") : entry.port);
    QTest::keyClicks(database, entry.database);
    QTest::keyClicks(user, entry.user);
    QTest::keyClicks(password, entry.password);
    return QDialog::Accepted;
}

// "Connect to Server..." answered with the test user's password.
inline void ConnectThroughTheDialog(Window& w, const ts::test::TestServer& server) {
    const ServerEntry entry = EntryFor(server, ts::test::TestPassword());
    QStringList offered;
    w.script.dialogHandler = [&](QDialog& dialog) { return FillIn(dialog, entry, offered); };
    part<QAction>(w.form, "ConnectToServer1")->trigger();
    w.script.dialogHandler = nullptr;
}
