#pragma once

#include "tournament/Player.h"

#include <string>

namespace Zarel::Ondrel::Rallyhub {

/// The player of this device: its key, registration and editable profile.
class LocalPlayer : public Player {
public:
    LocalPlayer(RallyhubSession& session, std::uint64_t playerID);

    std::string PlayerKey;
    LocalPlayerRegistrationState RegistrationState = LocalPlayerRegistrationState::Unknown;
    bool TestPlayer = false;
    /// The profile text here differs from the service's copy.
    bool ProfileDataDirty = false;

    /// The raw profile text; setting another one marks it for sending.
    std::string ProfileData() const { return RawProfileData().value_or(""); }
    void SetProfileData(std::string text);

    /// Raises `ArgumentError` for an empty id.
    void SetSocialNetworkID(SocialNetwork network, std::string id, bool isMain);

    /// Raises `InvalidOperationError` without a name and `ArgumentError` without a key, and then sends nothing.
    void Register(std::string playerKey, RallyhubCallback<LocalPlayer> callback);
    void UpdateProfile(RallyhubCallback<LocalPlayer> callback);
};

}  // namespace Zarel::Ondrel::Rallyhub
