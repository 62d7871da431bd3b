#pragma once

#include "base/Event.h"

#include <mutex>

namespace Base {

/// An `Event` that any thread may change or raise. Handlers run outside its lock, on the thread that raises it.
template <class... Args>
class SharedEvent {
public:
    using Handler = Delegate<void(Args...)>;

    void operator+=(Handler handler) {
        Change([&] { event += std::move(handler); });
    }

    void operator-=(const Handler& handler) {
        Change([&] { event -= handler; });
    }

    void operator()(Args... args) const {
        for (const Handler& handler : Handlers())
            handler(args...);
    }

    std::vector<Handler> Handlers() const {
        const std::scoped_lock lock(mutex);
        return event.Handlers();
    }

private:
    void Change(const auto& change) {
        std::vector<Handler> before;  // Outlives the lock: what a dropped handler captured may unsubscribe as it goes.
        const std::scoped_lock lock(mutex);
        before = event.Handlers();
        change();
    }

    mutable std::mutex mutex;
    Event<Args...> event;
};

}  // namespace Base
