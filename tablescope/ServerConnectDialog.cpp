#include "ServerConnectDialog.h"

#include "PopupEditors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ServerConnectDialog::ServerConnectDialog(QWidget* parent)
    : QDialog(parent), cmbKind_(named(new QComboBox, "cmbKind")), edtHost_(named(new QLineEdit, "edtHost")),
      edtPort_(named(new QSpinBox, "edtPort")), edtDatabase_(named(new QLineEdit, "edtDatabase")),
      edtUser_(named(new QLineEdit, "edtUser")), edtPassword_(named(new QLineEdit, "edtPassword")) {
    setObjectName(QStringLiteral("ServerConnectDialog"));
    setWindowTitle(QStringLiteral("Connect to Server"));
    cmbKind_->addItem(QStringLiteral("PostgreSQL"), int(ts::ServerKind::PostgreSql));
    cmbKind_->addItem(QStringLiteral("MariaDB / MySQL"), int(ts::ServerKind::MariaDb));
    edtHost_->setPlaceholderText(QStringLiteral("localhost"));
    edtPort_->setRange(0, 65535);
    edtPort_->setSpecialValueText(QStringLiteral("default"));
    edtPassword_->setEchoMode(QLineEdit::Password);
    edtPassword_->setPlaceholderText(QStringLiteral("from the client's files when empty"));
    edtPassword_->setMinimumWidth(LineEditWidthFor(*edtPassword_, edtPassword_->placeholderText()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Kind:"), cmbKind_);
    form->addRow(QStringLiteral("&Host:"), edtHost_);
    form->addRow(QStringLiteral("&Port:"), edtPort_);
    form->addRow(QStringLiteral("&Database:"), edtDatabase_);
    form->addRow(QStringLiteral("&User:"), edtUser_);
    form->addRow(QStringLiteral("Pass&word:"), edtPassword_);
    form->addRow(buttons);
}

void ServerConnectDialog::SetAddress(const ts::ServerAddress& address) {
    cmbKind_->setCurrentIndex(cmbKind_->findData(int(address.kind)));
    QString host = address.host;
    int port = address.port;
    for (const auto& [key, value] : address.options) {
        if (key == QLatin1String("host") || key == QLatin1String("socket"))
            host = value;
        else if (key == QLatin1String("port"))
            port = value.toInt();
    }
    edtHost_->setText(host);
    edtPort_->setValue(port);
    edtDatabase_->setText(address.database);
    edtUser_->setText(address.user);
}

ts::ServerAddress ServerConnectDialog::Address() const {
    ts::ServerAddress address;
    address.kind = static_cast<ts::ServerKind>(cmbKind_->currentData().toInt());
    const QString host = edtHost_->text().trimmed();
    if (host.startsWith(u'/'))
        address.options.append({address.kind == ts::ServerKind::PostgreSql ? QStringLiteral("host")
                                                                           : QStringLiteral("socket"),
                                host});
    else
        address.host = host;
    address.port = edtPort_->value();
    address.database = edtDatabase_->text().trimmed();
    address.user = edtUser_->text().trimmed();
    return address;
}

QString ServerConnectDialog::Password() const {
    return edtPassword_->text();
}
