#pragma once

#include "WindowParts.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Long work made slow on purpose, and a user who cancels it once its progress dialog shows.
namespace {

// A loader program standing in for ours: it writes its process id to `pidFile` and runs `body`.
QString FakeLoader(const QTemporaryDir& dir, const QString& pidFile, const QString& body) {
    const QString path = dir.filePath(QStringLiteral("loader.sh"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\n%2").arg(pidFile, body).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Never answers: a catalog that takes forever.
const QString kHangs = QStringLiteral("exec sleep 600\n");
// Answers the catalog with one large table, no saved queries and no indexes and, asked for the
// table, reads a quarter and hangs.
const QString kSlowOrders = QStringLiteral(
    "printf 'T\\tOrders\\t48000\\t0\\nC\\tOrderID\\t4\\t4\\t0\\t0\\t0\\nOK\\n'\n"
    "while IFS= read -r request; do\n"
    "  case \"$request\" in\n"
    "    *queries|*indexes) printf 'OK\\n' ;;\n"
    "    *) printf 'P\\tOrders\\t12000\\t48000\\n'; exec sleep 600 ;;\n"
    "  esac\n"
    "done\n");

// Whether the process whose id is in `pidFile` still exists (a zombie too).
[[maybe_unused]] bool ProcessExists(const QString& pidFile) {
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = file.readAll().trimmed();
    return !pid.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid));
}

// Watches, while the handler under test waits for its work, for the progress dialog that
// `ready` accepts, then records it and clicks its Cancel button. A paint of the window between
// the dialog showing and the click shows that the window answers meanwhile.
struct CancelWhenShown : QObject {
    CancelWhenShown(TForm1& form, std::function<bool(QProgressDialog&)> ready) : form_(form), ready_(std::move(ready)) {
        form.centralWidget()->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, &CancelWhenShown::Look);
        poll_.start(5);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !label.isEmpty())
            ++paintsWhileShown;
        return false;
    }

    void Look() {
        auto* dialog = form_.findChild<QProgressDialog*>(QStringLiteral("WorkProgress"));
        if (!dialog || !dialog->isVisible() || !ready_(*dialog))
            return;
        if (label.isEmpty()) {
            label = dialog->labelText();
            value = dialog->value();
            maximum = dialog->maximum();
            form_.centralWidget()->update();
            return;
        }
        if (paintsWhileShown == 0)
            return;
        poll_.stop();
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    }

    QString label;
    int value = -1;
    int maximum = -1;
    int paintsWhileShown = 0;

private:
    TForm1& form_;
    std::function<bool(QProgressDialog&)> ready_;
    QTimer poll_;
};

} // namespace
