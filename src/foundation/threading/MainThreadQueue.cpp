#include "foundation/threading/MainThreadQueue.h"

namespace Zarel::Util {

void MainThreadQueue::AddCodeToRunFromOffMainThread(Base::Action runMethod, float delaySeconds) {
    const std::scoped_lock lock(mutex);
    if (!closed)
        pending.push_back({std::move(runMethod), delaySeconds});
}

std::vector<MainThreadQueue::DelayedAction> MainThreadQueue::TakeAll() {
    const std::scoped_lock lock(mutex);
    return std::exchange(pending, {});
}

void MainThreadQueue::Close() {
    std::vector<DelayedAction> dropped;  // Outlives the lock: what an action captured may queue more as it goes.
    const std::scoped_lock lock(mutex);
    closed = true;
    dropped.swap(pending);
}

bool MainThreadQueue::Closed() const {
    const std::scoped_lock lock(mutex);
    return closed;
}

}  // namespace Zarel::Util
