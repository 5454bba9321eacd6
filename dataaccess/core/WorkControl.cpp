#include "core/WorkControl.h"

namespace ts {

void WorkMonitor::Cancel() {
    token_.Cancel();
    const std::lock_guard lock(mutex_);
    if (cancelAction_)
        cancelAction_();
}

void WorkMonitor::OnCancel(std::function<void()> action) const {
    const std::lock_guard lock(mutex_);
    cancelAction_ = std::move(action);
}

void WorkMonitor::SetListener(ProgressCallback listener) {
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void WorkMonitor::Reset() {
    const std::lock_guard lock(mutex_);
    token_.Reset();
    listener_ = {};
    cancelAction_ = {};
}

void WorkMonitor::Report(const Progress& progress) const {
    ProgressCallback listener;
    {
        const std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener)
        listener(progress);
}

WorkRunner::~WorkRunner() = default;

} // namespace ts
