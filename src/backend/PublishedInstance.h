#pragma once

#include "base/Services.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Zarel::Ondrel {

/// The one instance of a backend service that may be missing: none until it is published, and none again once it
/// is withdrawn. A withdrawn or replaced instance lives on until the end of the services, for whoever is still in one
/// of its calls, the instance's own included. Any thread.
template <class T>
class PublishedInstance {
public:
    static T* Find() {
        const PublishedInstance* const slot = Base::Services::Find<PublishedInstance>();
        return slot ? slot->current.load() : nullptr;
    }

    /// The instance is reachable from here on, so it may be published before its set-up has run.
    static T& Publish(std::unique_ptr<T> instance) {
        PublishedInstance& slot = Base::Services::Get<PublishedInstance>();
        const std::scoped_lock lock(slot.mutex);
        T& published = *instance;
        slot.owned.push_back(std::move(instance));
        slot.current = &published;
        return published;
    }

    static void Withdraw() {
        if (PublishedInstance* const slot = Base::Services::Find<PublishedInstance>())
            slot->current = nullptr;
    }

private:
    std::mutex mutex;
    std::atomic<T*> current = nullptr;
    std::vector<std::unique_ptr<T>> owned;
};

}  // namespace Zarel::Ondrel
