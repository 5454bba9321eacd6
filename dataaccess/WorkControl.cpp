#include "WorkControl.h"

namespace ts {

void WorkMonitor::Cancel() {
    token_.Cancel();
}

void WorkMonitor::SetListener(ProgressCallback listener) {
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void WorkMonitor::Reset() {
    const std::lock_guard lock(mutex_);
    token_.Reset();
    listener_ = {};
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
