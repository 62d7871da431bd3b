#pragma once

#include "saving/backings/SaveBacking.h"
#include "saving/identity/IdentityProvider.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// The remote copies that devices share: one record for each account, with a version that every upload raises. Any
/// thread.
class SampleCloud {
public:
    struct Copy {
        std::string Record;
        int Version = 0;
    };

    Copy Get(const std::string& account) const;
    /// Stores the record only over the version given, and returns the new version, or 0 if another came first.
    int Put(const std::string& account, const std::string& record, int overVersion);

private:
    mutable std::mutex mutex;
    std::map<std::string, Copy> copies;
};

/// What one device keeps of its record, from one launch to the next.
struct SampleDevice {
    std::mutex Mutex;
    std::string Record;     ///< Empty if there is none.
    bool Changed = false;   ///< Since it last matched the remote copy.
    int SyncedVersion = 0;  ///< The remote version that it last matched.
};

/// A backing that synchronises the device's record with the cloud on a worker thread, under the account of its first
/// provider. Both sides changed since they last matched is a conflict, whose key is the remote version; the manager's
/// answer is stored on both sides.
class SampleSyncBacking final : public Zarel::Saving::SaveBacking {
public:
    SampleSyncBacking(std::shared_ptr<SampleCloud> cloud, std::shared_ptr<SampleDevice> device);
    ~SampleSyncBacking() override;

    std::atomic<int> Conflicts = 0;  ///< How often the conflict handler was asked.

    void RemoveIdentityProvider(Zarel::Saving::IdentityProvider& provider) override;
    void AddIdentityProvider(Zarel::Saving::IdentityProvider& provider) override;
    int ProviderCount() const override { return static_cast<int>(providers.size()); }

    void WipeData() override;
    std::optional<std::string> GetData() override;
    bool PutData(std::string_view toWrite) override;

    /// Once it has an account.
    bool CanSync() const override { return !providers.empty(); }
    void Synchronize(bool wait) override;
    bool HasUnsynchronizedData() const override;

    bool Supported() const override { return true; }
    bool SupportsSyncing() const override { return true; }
    void JoinThreads() override;

private:
    void Exchange(const std::string& account);
    /// Stores on the device the record that both sides now hold, unless it has changed since it was `read`.
    void Matched(const std::string& read, const std::string& record, int version);

    std::shared_ptr<SampleCloud> cloud;
    std::shared_ptr<SampleDevice> device;
    std::vector<Base::Ref<Zarel::Saving::IdentityProvider>> providers;
    std::thread worker;
};

/// An account service whose sign-in ends on another thread, as a platform's does.
class SampleAccounts final : public Zarel::Saving::IdentityProvider {
public:
    SampleAccounts(std::string account, std::string name)
        : IdentityProvider("sample", "Sample Account", "sample"), account(std::move(account)), name(std::move(name)) {}

    using IdentityProvider::Login, IdentityProvider::Logout, IdentityProvider::RestorePreviousSession;

    /// The outcome of the next operation.
    std::optional<Zarel::Saving::IdentityProviderError> Failure;

    std::string Identity() const override { return account; }
    std::string HumanReadableIdentity() const override { return name; }
    std::string Token() const override { return "token-" + account; }

private:
    void Login() override;
    void RestorePreviousSession() override;
    void Logout() override;

    const std::string account;
    const std::string name;
};

}  // namespace Testing
