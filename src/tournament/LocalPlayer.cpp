/*
 * Guards the changes to the local player's profile and hands registration and updates to the
 * session. Arguments are checked before any state changes or a request goes out, so a refused call
 * leaves the player as it was.
 */
#include "tournament/LocalPlayer.h"

#include "backend/identity/TestDevice.h"
#include "base/Errors.h"
#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

LocalPlayer::LocalPlayer(RallyhubSession& session, std::uint64_t playerID) : Player(session, playerID) {
    TestPlayer = TestDevice::IsTestDevice();
}

void LocalPlayer::SetProfileData(std::string text) {
    // A profile that was never set differs from an empty text, so setting "" on it still marks it
    // dirty, although ProfileData() reads as "" in both cases.
    if (RawProfileData() == text)
        return;
    SetRawProfileData(std::move(text));
    ProfileDataDirty = true;
}

void LocalPlayer::SetSocialNetworkID(SocialNetwork network, std::string id, bool isMain) {
    if (id.empty())
        throw Base::ArgumentError("Social network ID must not be empty (id)");
    // Player's method must be named, since this one hides it and would call itself.
    Player::SetSocialNetworkID(network, std::move(id), isMain);
}

void LocalPlayer::Register(std::string playerKey, RallyhubCallback<LocalPlayer> callback) {
    // Only the emptiness of the name is checked here; it is not passed on, unlike the key.
    if (Name.empty())
        throw Base::InvalidOperationError("Name is empty");
    if (playerKey.empty())
        throw Base::ArgumentError("playerKey must be set");
    ProfileDataDirty = false;
    Session().Register(std::move(playerKey), std::move(callback));
}

void LocalPlayer::UpdateProfile(RallyhubCallback<LocalPlayer> callback) {
    Session().UpdateProfile(std::move(callback));
}

}  // namespace Zarel::Ondrel::Rallyhub
