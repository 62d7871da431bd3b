/*
 * Keeps a random identifier in a file in the config folder. It is loaded or made once, when the
 * service is constructed, and every query then answers from that constant string, which lets
 * threads share it without a lock.
 */
#include "platform/DeviceIdentifier.h"

#include "base/Services.h"
#include "base/crypto/SecureRandom.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"
#include "engine/core/FilesInBackground.h"
#include "engine/core/Log.h"

namespace Platform {
namespace {

// Checks only length and alphabet: 32 digits and 4 hyphens make 36. Capitals are refused, so
// `NewGuid` must write lower case, or the file would be replaced on every run.
bool IsGuid(std::string_view text) {
    return text.size() == 36 && text.find_first_not_of("0123456789abcdef-") == text.npos;
}

/// If the file fails us, the identifier serves for this run only.
std::string LoadOrMake(const std::filesystem::path& file) {
    // Made before the guarded part, so there is an identifier to return whatever fails in there.
    std::string id = Base::NewGuid();
    Motor::Log::Guard([&] {
        // A write still under way could otherwise leave the file missing or out of date when it is
        // read.
        Base::BackgroundWrites::AwaitAll();
        const Base::Bytes contents = Base::ReadFileIfExists(file).value_or(Base::Bytes());
        // A missing, empty or malformed file fails the check and is replaced. Trimming removes the
        // newline that is written after the identifier.
        if (const std::string_view kept = Base::Trim(Base::AsText(contents)); IsGuid(kept))
            id = kept;
        else
            Motor::ReplaceFileInBackground(file, id + '\n', Base::FileAccess::OwnerOnly);
    });
    return id;
}

class KeptIdentifier final : public DeviceIdentifier {
public:
    std::string PersistentId() override { return id; }
    std::vector<std::string> AllIds() override { return {"persistentID:" + id}; }
    // Nothing to do, as the identifier is fixed for the run.
    void Refresh() override {}
    std::optional<DeviceIdentity> Identity() override { return AwaitIdentity(); }
    DeviceIdentity AwaitIdentity() override { return {.Id = id}; }

private:
    // Outside the data directory, so that the device stays the same when the player's data is wiped.
    const std::string id = LoadOrMake(Motor::Application::Instance().Directories().Config / "device-id");
};

}  // namespace

DeviceIdentifier& DeviceIdentifier::Instance() {
    return Base::Services::Get<DeviceIdentifier>();
}

std::unique_ptr<DeviceIdentifier> DeviceIdentifier::CreateDefault() {
    return std::make_unique<KeptIdentifier>();
}

}  // namespace Platform
