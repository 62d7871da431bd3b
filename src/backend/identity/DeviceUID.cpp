/*
 * Keeps one copy of the device's identifier for all threads, behind a mutex, and fills it from the
 * platform on demand. The blocking getter has the main thread await the identity, the other takes
 * it only if it is already there, and both store it through `Keep`. `CacheDeviceUIDNow` empties
 * the copy, so that a later read asks the platform again.
 */
#include "backend/identity/DeviceUID.h"

#include "base/Services.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/DeviceIdentifier.h"

namespace Zarel::Ondrel {
namespace {

class DeviceUIDCache {
public:
    static DeviceUIDCache& Instance() { return Base::Services::Get<DeviceUIDCache>(); }

    // Returns a copy, as `Keep` does, so no reference to the guarded value outlives the lock.
    std::optional<DeviceUID> Get() const {
        const std::scoped_lock lock(mutex);
        return cached;
    }

    DeviceUID Keep(const Platform::DeviceIdentity& identity) {
        const std::scoped_lock lock(mutex);
        // The values go in by position: reordering the fields of `DeviceUID` could swap the two
        // flags without a compile error.
        return cached.emplace(DeviceUID{identity.UsingAdvertisingId, identity.OptedOut, identity.Id});
    }

    void Forget() {
        const std::scoped_lock lock(mutex);
        cached.reset();
    }

private:
    mutable std::mutex mutex;
    std::optional<DeviceUID> cached;
};

DeviceUID FetchFromPlatform() {
    return DeviceUIDCache::Instance().Keep(Platform::DeviceIdentifier::Instance().AwaitIdentity());
}

}  // namespace

void DeviceUID::CacheDeviceUIDNow() {
    DeviceUIDCache::Instance().Forget();
    Platform::DeviceIdentifier::Instance().Refresh();
}

// Looks at the cache alone. It stays false after the platform has resolved the identity, until a
// getter has copied it here.
bool DeviceUID::HasCachedDeviceUID() {
    return DeviceUIDCache::Instance().Get().has_value();
}

DeviceUID DeviceUID::GetCachedDeviceUID() {
    if (const std::optional<DeviceUID> cached = DeviceUIDCache::Instance().Get())
        return *cached;
    Util::ThreadingUtil& threads = Util::ThreadingUtil::Instance();
    if (threads.IsMainThread())
        return FetchFromPlatform();

    std::optional<DeviceUID> fetched;
    // The lambda writes to a local of this function, so `Completion::Wait` is essential: without
    // it the function could return first.
    threads.RunOnMotorMainThread([&fetched] { fetched = FetchFromPlatform(); }, Util::ThreadingUtil::Completion::Wait);
    if (!fetched)
        throw Base::InvalidOperationError("The main thread did not fetch the device's identifier");
    return *fetched;
}

std::optional<DeviceUID> DeviceUID::GetDeviceUIDNonBlocking() {
    DeviceUIDCache& cache = DeviceUIDCache::Instance();
    if (std::optional<DeviceUID> cached = cache.Get())
        return cached;
    if (const auto identity = Platform::DeviceIdentifier::Instance().Identity())
        return cache.Keep(*identity);
    return std::nullopt;
}

std::string DeviceUID::GetStandardDeviceID() {
    return Platform::DeviceIdentifier::Instance().PersistentId();
}

Base::OrderedMap<std::string, std::string> DeviceUID::GetAllDeviceIDs() {
    Base::OrderedMap<std::string, std::string> ids;
    // Splits at the first colon, so `a:b:c` gives the name `a` and the value `b:c`. An entry
    // without a colon is skipped.
    for (const std::string& entry : Platform::DeviceIdentifier::Instance().AllIds())
        if (const std::size_t colon = entry.find(':'); colon != entry.npos)
            ids.Set(entry.substr(0, colon), entry.substr(colon + 1));
    return ids;
}

}  // namespace Zarel::Ondrel
