#include "ConnectionWarnings.h"

#include "connection/Connection.h"

#include <QLabel>
#include <QStatusBar>

ConnectionWarnings::ConnectionWarnings(const ts::Connection& connection, QStatusBar* bar,
                                       QObject* parent)
    : QObject(parent), connection_(connection), bar_(bar), lblWarnings_(new QLabel) {
    lblWarnings_->setObjectName(QStringLiteral("lblWarnings"));
    lblWarnings_->setStyleSheet(QStringLiteral("color: #a00000"));
    bar_->addWidget(lblWarnings_, 1);
    bar_->hide();
}

void ConnectionWarnings::ShowNew() {
    const QStringList warnings = connection_.Warnings();
    // The count of the reader's lines past the kept ones may grow while the lines stay as many.
    if (warnings.isEmpty() || warnings == shown_)
        return;
    shown_ = warnings;
    lblWarnings_->setText(warnings.last());
    lblWarnings_->setToolTip(warnings.join(u'\n'));
    bar_->show();
}

void ConnectionWarnings::Clear() {
    shown_.clear();
    lblWarnings_->clear();
    bar_->hide();
}
