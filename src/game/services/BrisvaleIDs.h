#pragma once

#include "base/Event.h"
#include "base/Ref.h"
#include "base/Task.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The two identifiers that our device-identity service issues to this installation. They are kept in a JSON file
/// together with the device's own identifier, so that a file restored onto another device is thrown away.
///
/// `Initialize` registers the device once, when no identifier is stored yet, with the host of the setting
/// "identityHost". Without that host, as the game ships, it does nothing at all. Main thread.
class BrisvaleIDs : public Base::Trackable {
public:
    static constexpr char SystemDeviceIDKey[] = "systemDeviceID";
    static constexpr char SavedInfoFileBase[] = "BrisvaleIds.json";
    static constexpr char VersionKey[] = "version";
    static constexpr int DataVersion1 = 1;
    static constexpr char RegisterPath[] = "/hearts/register";

    /// What the service answers; a member that is missing leaves its identifier none.
    struct RegisterResponse {
        std::optional<std::string> BrisvaleDeviceID;
        std::optional<std::string> BrisvaleGlobalID;

        /// None for a text that is not a JSON object.
        static std::optional<RegisterResponse> Parse(std::string_view text);
    };

    /// The one that start-up made; none before.
    static BrisvaleIDs* Shared();
    /// Makes the shared one, unless there is one, and returns it.
    static BrisvaleIDs& CreateShared();

    /// The setting "identityHost": a host with an optional port, or empty for none.
    static std::string HostName();

    BrisvaleIDs() = default;
    virtual ~BrisvaleIDs() = default;

    /// Starts the check, and the registration if one is due, and returns at once.
    void Initialize();

    /// The stored identifier; else the backend's user id in decimal, if it has one; else empty.
    std::string BrisvaleDeviceID();
    std::optional<std::string> BrisvaleGlobalID();

    /// After a changed device identifier has been stored.
    Base::Event<> BrisvaleDeviceIDChanged;

protected:
    /// Each stores the file only when it replaces a value that was known, and differs from it.
    void SetBrisvaleDeviceID(std::optional<std::string> value);
    void SetBrisvaleGlobalID(std::optional<std::string> value);

private:
    static std::filesystem::path SavedInfoPath();
    /// Waits for the backend client, whose ids the request carries, then registers and stores the answer.
    static Base::Task Register(Base::Ref<BrisvaleIDs> ids, std::string vendorDeviceID, std::string advertisingDeviceID,
                               std::string brisvaleDeviceID);

    void LoadCachedIds();
    void SaveIds();
    void ForgetFile(const std::filesystem::path& path);

    std::optional<std::string> brisvaleDeviceID;
    std::optional<std::string> brisvaleGlobalID;
    bool cachedIdsLoaded = false;
};
