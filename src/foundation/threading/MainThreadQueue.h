#pragma once

#include "base/Delegate.h"

#include <mutex>
#include <vector>

namespace Zarel::Util {

/// The work that waits for the main thread's next pump. It outlives the component that pumps it, so that other threads
/// never touch a scene object. Any thread.
class MainThreadQueue {
public:
    struct DelayedAction {
        Base::Action ToRun;
        float Delay;  ///< With 0 it runs inside the pump.
    };

    void AddCodeToRunFromOffMainThread(Base::Action runMethod, float delaySeconds);
    std::vector<DelayedAction> TakeAll();

    /// Drops what is queued, and from now on whatever is added.
    void Close();
    bool Closed() const;

private:
    mutable std::mutex mutex;
    std::vector<DelayedAction> pending;
    bool closed = false;
};

}  // namespace Zarel::Util
