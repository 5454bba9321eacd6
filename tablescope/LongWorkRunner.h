#pragma once

#include "core/WorkControl.h"

#include <QObject>
#include <QPointer>
#include <chrono>

class QProgressDialog;
class QWidget;

// Runs the data layer's long work on a worker thread while the window keeps painting. The handler
// that asked waits for the result as before; user input waits with it, until after a moment a
// progress dialog says what is under way and offers Cancel. One work runs at a time, in the order
// asked: another request (a timer that fired meanwhile) waits for it, then runs with its own
// dialog; the first one's dialog closes as soon as its work ended.
class LongWorkRunner : public QObject, public ts::WorkRunner {
    Q_OBJECT
public:
    explicit LongWorkRunner(QWidget* window);
    ~LongWorkRunner() override;

    void Run(const QString& title, ts::WorkMonitor& monitor, const std::function<void()>& work) override;

    // How long work runs before the progress dialog shows.
    void SetDialogDelay(std::chrono::milliseconds delay) { dialogDelay_ = delay; }
    bool Busy() const { return monitor_ != nullptr; }
    // Cancels the work under way, if any.
    void Cancel();

Q_SIGNALS:
    void Finished(); // a work ended, on the GUI thread
    void DialogShown(); // the progress dialog of the work under way shows
    void Idle(); // the last Run returned: no work runs and none waits

private:
    void ShowProgress(QProgressDialog& dialog, const ts::Progress& progress, const QString& title);
    QProgressDialog* CreateDialog(const QString& title, const ts::Progress& latest);

    QPointer<QWidget> window_;
    std::chrono::milliseconds dialogDelay_{500};
    ts::WorkMonitor* monitor_ = nullptr; // of the work under way
    bool dialogShown_ = false;           // its progress dialog shows
    int depth_ = 0;                      // Runs on the stack, waiting ones included
};
