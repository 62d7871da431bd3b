/*
 * Plays out synchronisation between devices in memory, with versions to tell who changed what. A
 * save marks the device's record as changed; a worker thread then compares the device's last
 * matched version with the cloud's and uploads, downloads or asks the conflict handler. Each
 * upload names the version it replaces, so two devices cannot silently overwrite each other. The
 * device and cloud have a mutex each, and neither is held while the handler runs.
 */
#include "support/saving/SampleSync.h"

#include <algorithm>

namespace Testing {

using namespace Zarel::Saving;

// An unknown account gives an empty record at version 0, the same state as a device that has never
// synchronised.
SampleCloud::Copy SampleCloud::Get(const std::string& account) const {
    const std::scoped_lock lock(mutex);
    const auto found = copies.find(account);
    return found == copies.end() ? Copy() : found->second;
}

int SampleCloud::Put(const std::string& account, const std::string& record, int overVersion) {
    const std::scoped_lock lock(mutex);
    // A new account starts at version 0, so its first upload must name 0 and yields 1. If two
    // devices both upload over 3, the first gets 4 and the second gets 0.
    Copy& copy = copies[account];
    if (copy.Version != overVersion)
        return 0;
    copy = {record, overVersion + 1};
    return copy.Version;
}

SampleSyncBacking::SampleSyncBacking(std::shared_ptr<SampleCloud> cloud, std::shared_ptr<SampleDevice> device)
    : cloud(std::move(cloud)), device(std::move(device)) {}

SampleSyncBacking::~SampleSyncBacking() {
    // The worker uses this object, and destroying a thread that was not joined ends the program.
    JoinThreads();
}

void SampleSyncBacking::JoinThreads() {
    if (worker.joinable())
        worker.join();
}

void SampleSyncBacking::RemoveIdentityProvider(IdentityProvider& provider) {
    // Also drops references whose provider is gone.
    std::erase_if(providers, [&provider](const auto& known) { return known.Get() == &provider || !known; });
}

void SampleSyncBacking::AddIdentityProvider(IdentityProvider& provider) {
    if (std::ranges::none_of(providers, [&provider](const auto& known) { return known.Get() == &provider; }))
        providers.emplace_back(&provider);
}

void SampleSyncBacking::WipeData() {
    const std::scoped_lock lock(device->Mutex);
    device->Record.clear();
    device->Changed = false;
    // With version 0 and no change, the next synchronisation downloads whatever the cloud holds.
    device->SyncedVersion = 0;
}

std::optional<std::string> SampleSyncBacking::GetData() {
    const std::scoped_lock lock(device->Mutex);
    return device->Record.empty() ? std::nullopt : std::optional<std::string>(device->Record);
}

bool SampleSyncBacking::PutData(std::string_view toWrite) {
    const std::scoped_lock lock(device->Mutex);
    device->Record = toWrite;
    device->Changed = true;
    return true;
}

bool SampleSyncBacking::HasUnsynchronizedData() const {
    const std::scoped_lock lock(device->Mutex);
    return device->Changed;
}

void SampleSyncBacking::Synchronize(bool wait) {
    // One worker at a time: assigning to a thread that is still joinable would end the program.
    if (worker.joinable())
        worker.join();
    // Needs at least one provider, which CanSync tells. The identity is read here and copied, so
    // the worker never touches the provider list.
    const std::string account = providers.front()->Identity();
    worker = std::thread([this, account] { Exchange(account); });
    if (wait)
        worker.join();
}

void SampleSyncBacking::Exchange(const std::string& account) {
    const SampleCloud::Copy remote = cloud->Get(account);
    std::string local;
    bool changed = false;
    int base = 0;
    {
        const std::scoped_lock lock(device->Mutex);
        local = device->Record;
        // An empty record is never uploaded, even when marked as changed.
        changed = device->Changed && !local.empty();
        base = device->SyncedVersion;
    }
    // The cloud has nothing new: it still holds the version last matched, or no record at all.
    if (remote.Version == base || remote.Record.empty()) {
        if (changed) {
            const int version = cloud->Put(account, local, remote.Version);
            // Another device uploaded since the read above. The record stays marked as changed, so
            // the next attempt finds the newer version and treats it as a conflict.
            if (version == 0) {
                OnSyncFailed();
                return;
            }
            Matched(local, local, version);
        }
        OnSyncSucceeded();
        return;
    }
    if (!changed) {
        Matched(local, remote.Record, remote.Version);
        OnSyncSucceeded();
        return;
    }

    ++Conflicts;
    const ConflictResolution resolution = ConflictHandler(local, remote.Record, std::to_string(remote.Version));
    std::string kept = remote.Record;
    int version = remote.Version;
    switch (resolution.Type) {
    case ConflictResolutionType::Cancel: OnSyncFailed(); return;
    case ConflictResolutionType::Remote: break;
    case ConflictResolutionType::Local: kept = local; break;
    case ConflictResolutionType::NewData: kept = resolution.NewData.value_or(""); break;
    }
    // Keeping the remote record needs no upload and leaves its version: at remote version 4,
    // Remote stays at 4, while a differing local record is stored as 5.
    if (kept != remote.Record && (version = cloud->Put(account, kept, remote.Version)) == 0) {
        OnSyncFailed();
        return;
    }
    Matched(local, kept, version);
    OnSyncSucceeded();
}

void SampleSyncBacking::Matched(const std::string& read, const std::string& record, int version) {
    const std::scoped_lock lock(device->Mutex);
    // Set even if the record has changed since, so the next synchronisation sees the cloud as
    // unchanged and uploads the newer save without a conflict.
    device->SyncedVersion = version;
    // A save made meanwhile is newer than both, and waits for the next synchronisation.
    if (device->Record != read)
        return;
    device->Record = record;
    device->Changed = false;
}

void SampleAccounts::Login() {
    // Joined at once: the handlers run on another thread, yet the outcome is in when the call
    // returns.
    std::thread([this] { LoginFinished(Failure); }).join();
}

void SampleAccounts::RestorePreviousSession() {
    std::thread([this] { RestorePreviousSessionFinished(Failure); }).join();
}

void SampleAccounts::Logout() {
    // Ends on the calling thread and ignores Failure.
    LogoutFinished({});
}

}  // namespace Testing
