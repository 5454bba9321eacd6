#include "LongWorkRunner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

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

void LongWorkRunner::Run(const QString& title, ts::WorkMonitor& monitor, const std::function<void()>& work) {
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

    QEventLoop loop;
    bool finished = false;
    bool dialogDue = false;
    ts::Progress latest;
    QProgressDialog* dialog = nullptr;
    std::exception_ptr error;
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
            loop.quit();
            Q_EMIT Finished();
        }, Qt::QueuedConnection);
    });

    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, &loop, [&] {
        dialogDue = true;
        loop.quit();
    });
    delay.start(dialogDelay_);
    // Input stays queued, as while a handler blocks, until the dialog takes it.
    while (!finished && !dialogDue)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QProgressDialog progress(window_);
        dialog = &progress;
        progress.setObjectName(QStringLiteral("WorkProgress"));
        progress.setWindowTitle(title);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        progress.setMinimumDuration(0);
        progress.setMinimumWidth(380);
        ShowProgress(progress, latest, title);
        bool cancelled = false;
        connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            monitor.Cancel();
            loop.quit();
        });
        progress.show();
        dialogShown_ = true;
        Q_EMIT DialogShown();
        while (!finished && !cancelled)
            loop.exec();
        dialog = nullptr;
        dialogShown_ = false;
        // The work stops within moments; the window is not the user's again before it did.
        while (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    monitor.Reset(); // a Cancel that came too late must not stop the next statement
    if (error)
        std::rethrow_exception(error);
}
