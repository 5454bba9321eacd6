#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

namespace ts {

// Set from anywhere (a Cancel button, another thread); the work that holds it stops at its next
// check.
class CancelToken {
public:
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    void Reset() { cancelled_ = false; }

private:
    std::atomic<bool> cancelled_{false};
};

// What long work is doing, e.g. "Reading table Orders (12,000 of 48,000 rows)".
struct Progress {
    QString text;
    qint64 done = 0;
    qint64 total = 0; // 0 when unknown
};
using ProgressCallback = std::function<void(const Progress&)>;

// Between long data work and whoever runs it: the work reports progress and checks for
// cancellation; the runner listens and cancels, from another thread if need be.
class WorkMonitor {
public:
    // The runner's side. The listener is called on the working thread.
    void Cancel();
    void SetListener(ProgressCallback listener);
    void Reset(); // around a run: not cancelled, nobody listening

    // The work's side.
    bool Cancelled() const { return token_.Cancelled(); }
    const CancelToken& Token() const { return token_; }
    void Report(const Progress& progress) const;
    // What stops the work where no check reaches (a statement running on a server): run by
    // Cancel, on the cancelling thread, until an empty action replaces it.
    void OnCancel(std::function<void()> action) const;

private:
    CancelToken token_;
    mutable std::mutex mutex_;
    ProgressCallback listener_;
    mutable std::function<void()> cancelAction_;
};

// Runs long data work. Without a runner the work runs at once on the calling thread; a GUI runs
// it on a worker while its window keeps answering and offers to cancel it.
class WorkRunner {
public:
    virtual ~WorkRunner();
    // Runs `work` to its end and rethrows what it threw; may cancel it through `monitor`.
    // `title` says what the work does ("Opening Northwind.mdb").
    virtual void Run(const QString& title, WorkMonitor& monitor, const std::function<void()>& work) = 0;
};

} // namespace ts
