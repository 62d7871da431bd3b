/*
 * Keeps the process-wide services: the current table, the instance each slot publishes, and the
 * order of the end. `Add` publishes an instance and records its ownership in `entries`; the
 * destructor walks `entries` from the back, once for each end step and once more to destroy.
 * `Lookup` reads atomics alone and takes no lock.
 */
#include "base/Services.h"

#include "base/Errors.h"
#include "base/TypeName.h"

#include <ranges>

namespace Base {
namespace {

std::atomic<Services*> current = nullptr;

}  // namespace

// Tables form a stack through `previous`, so they must be destroyed in the reverse order of their
// making.
Services::Services() : previous(current.exchange(this)) {}

Services::~Services() {
    RunOnAll(EndStep::ReleaseThreads);
    RunOnAll(EndStep::JoinThreads);
    RunOnAll(EndStep::Shutdown);
    while (DestroyNewest()) {
    }
    current = previous;
}

Services& Services::Current() {
    if (Services* services = current)
        return *services;
    throw InvalidOperationError("There is no Base::Services table; make one before using any service");
}

void* Services::Lookup(std::size_t slot) {
    Services* services = current;
    return services ? services->slots[slot].load() : nullptr;
}

std::size_t Services::NextSlot() {
    static std::atomic<std::size_t> used = 0;
    const std::size_t slot = used++;
    if (slot >= MaxServices)
        throw RangeError("Too many kinds of service; raise Services::MaxServices");
    return slot;
}

void Services::RaiseNotProvided(const std::type_info& type) {
    throw InvalidOperationError("No " + TypeName(type) + " has been given to Services::Provide");
}

void Services::Add(Entry entry) {
    const std::scoped_lock lock(mutex);
    slots[entry.Slot] = entry.Published;
    entries.push_back(std::move(entry));
}

void Services::RunOnAll(EndStep step) {
    // Unlocked, because a thread that is being joined may still ask for a service.
    std::unique_lock lock(mutex);
    const std::vector<Entry> snapshot = entries;
    lock.unlock();
    for (const Entry& entry : snapshot | std::views::reverse)
        entry.Run(entry.Owned.get(), step);
}

bool Services::DestroyNewest() {
    std::unique_lock lock(mutex);
    if (entries.empty())
        return false;
    Entry newest = std::move(entries.back());
    entries.pop_back();
    // Clears the slot only if it still publishes this instance, not a replacement.
    slots[newest.Slot].compare_exchange_strong(newest.Published, nullptr);
    // Unlocked before `newest` goes out of scope, so a service's destructor does not run under
    // this lock.
    lock.unlock();
    return true;
}

}  // namespace Base
