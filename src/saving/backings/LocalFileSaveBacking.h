#pragma once

#include "saving/backings/SaveBacking.h"

#include <filesystem>

namespace Zarel::Saving {

/// One file on this device, which never synchronises. Failures are logged, not raised.
class LocalFileSaveBacking : public SaveBacking {
public:
    static std::filesystem::path FilePath();

    void RemoveIdentityProvider(IdentityProvider&) override {}
    void AddIdentityProvider(IdentityProvider&) override {}
    int ProviderCount() const override { return 0; }

    void WipeData() override;
    /// A file that cannot be read is set aside, so that the next save does not replace it.
    std::optional<std::string> GetData() override;
    bool PutData(std::string_view toWrite) override;

    bool CanSync() const override { return false; }
    void Synchronize(bool /*wait*/) override { OnSyncFailed(); }
    bool HasUnsynchronizedData() const override { return true; }

    bool Supported() const override { return true; }
    bool SupportsSyncing() const override { return false; }
};

}  // namespace Zarel::Saving
