#include "LongWorkRunner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

#include <memory>
#include <thread>

LongWorkRunner::LongWorkRunner(QWidget* window) : QObject(window), window_(window) {}

LongWorkRunner::~LongWorkRunner() = default;

void LongWorkRunner::Cancel() {
    if (monitor_)
        monitor_->Cancel();
}

void LongWorkRunner::ShowProgress(QProgressDialog& dialog, const ts::Progress& progress, const QString& title) {
    dialog.setLabelText(progress.text.isEmpty() ? title : progress.text);
    const bool counted = progress.total > 0 && progress.total <= std::numeric_limits<int>::max();
    dialog.setMaximum(counted ? int(progress.total) : 0);
    dialog.setValue(counted ? int(progress.done) : 0);
}

QProgressDialog* LongWorkRunner::CreateDialog(const QString& title, const ts::Progress& latest) {
    auto* dialog = new QProgressDialog(window_);
    dialog->setObjectName(QStringLiteral("WorkProgress"));
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    dialog->setMinimumWidth(380);
    ShowProgress(*dialog, latest, title);
    return dialog;
}

void LongWorkRunner::Run(const QString& title, ts::WorkMonitor& monitor, const std::function<void()>& work) {
    ++depth_;
    const auto leave = qScopeGuard([this] {
        if (--depth_ == 0)
            Q_EMIT Idle();
    });
    // Waiting for the work under way, user input waits too, unless that work's progress dialog
    // shows: its Cancel must stay within reach.
    while (Busy()) {
        QEventLoop wait;
        connect(this, &LongWorkRunner::Finished, &wait, &QEventLoop::quit);
        connect(this, &LongWorkRunner::DialogShown, &wait, &QEventLoop::quit);
        wait.exec(dialogShown_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    monitor_ = &monitor;
    monitor.Reset();

    // Everything the events below touch lives here: a Run asked for meanwhile runs on top of this
    // frame, and this work's dialog and end must not wait for it.
    QEventLoop loop;
    bool finished = false;
    bool cancelled = false;
    ts::Progress latest;
    std::unique_ptr<QProgressDialog> dialog;
    std::exception_ptr error;
    const auto closeDialog = [&] {
        if (dialog) {
            dialog->hide();
            dialogShown_ = false;
        }
    };
    // Reports come from the worker; they reach the GUI thread in order, all before the end.
    monitor.SetListener([this, &latest, &dialog, &title](const ts::Progress& progress) {
        QMetaObject::invokeMethod(this, [this, progress, &latest, &dialog, &title] {
            latest = progress;
            if (dialog)
                ShowProgress(*dialog, latest, title);
        }, Qt::QueuedConnection);
    });
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(this, [&] {
            finished = true;
            monitor_ = nullptr;
            closeDialog();
            loop.quit();
            Q_EMIT Finished();
        }, Qt::QueuedConnection);
    });

    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, this, [&] {
        if (finished)
            return;
        dialog.reset(CreateDialog(title, latest));
        connect(dialog.get(), &QProgressDialog::canceled, this, [&] {
            cancelled = true;
            monitor.Cancel();
            closeDialog();
            loop.quit();
        });
        dialog->show();
        dialogShown_ = true;
        loop.quit();
        Q_EMIT DialogShown();
    });
    delay.start(dialogDelay_);
    // Input stays queued, as while a handler blocks, until the dialog takes it; after a Cancel the
    // work stops within moments, and the window is not the user's again before it did.
    while (!finished)
        loop.exec(dialog && !cancelled ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    delay.stop();
    worker.join();
    dialog.reset();
    monitor.Reset(); // a Cancel that came too late must not stop the next statement
    if (error)
        std::rethrow_exception(error);
}
