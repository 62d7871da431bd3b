#pragma once

#include "base/Delegate.h"

#include <vector>

namespace Base {

/// A list of handlers, called in the order they were added: `button.Clicked += {this, &Menu::Play};`.
///
/// Raising calls the handlers that were there when it began, so a handler may add, remove, or destroy the event's
/// owner. Handlers whose target is gone are skipped. An error in a handler reaches whoever raised the event.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void operator+=(Handler handler) {
        std::erase_if(handlers, [](const Handler& known) { return !known; });
        if (handler)
            handlers.push_back(std::move(handler));
    }

    /// Removes the handler that was added last of those equal to this one.
    void operator-=(const Handler& handler) {
        for (auto at = handlers.end(); at != handlers.begin();) {
            if (*--at == handler) {
                handlers.erase(at);
                return;
            }
        }
    }

    void operator()(Args... args) const {
        for (const Handler& handler : Handlers())
            handler(args...);
    }

    /// A snapshot, for callers that guard each handler.
    std::vector<Handler> Handlers() const { return handlers; }

    bool Empty() const {
        for (const Handler& handler : handlers)
            if (handler)
                return false;
        return true;
    }

    void Clear() { handlers.clear(); }

private:
    std::vector<Handler> handlers;
};

}  // namespace Base
