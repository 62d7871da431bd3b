#pragma once

#include "tournament/CachingObjectFactory.h"
#include "tournament/Clan.h"
#include "tournament/LocalPlayer.h"
#include "tournament/Player.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentSchedule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

class IPlayerFactory : public IRallyhubObjectFactory<std::uint64_t, Player, PlayerFetchContext> {
public:
    /// The one local player, made with that id when there is none yet, and returned whatever its id otherwise.
    virtual std::shared_ptr<LocalPlayer> GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) = 0;
    virtual void ResetLocalPlayer() = 0;
    /// The callback must be given.
    virtual void GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID,
                                      Base::DateTime timeRequirement, PlayerFetchContext context,
                                      RallyhubCallback<Player> callback) = 0;
    virtual void GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) = 0;
};

class ITournamentFactory : public IRallyhubObjectFactory<std::int64_t, Tournament> {
public:
    virtual std::vector<std::shared_ptr<Tournament>> CachedTournaments() const = 0;
};

class ITournamentScheduleFactory : public IRallyhubObjectFactory<std::int64_t, TournamentSchedule> {
public:
    virtual std::vector<std::shared_ptr<TournamentSchedule>> AllTournamentSchedules() const = 0;
};

/// The framework has none: an application that uses clans supplies one.
class IClanFactory : public IRallyhubObjectFactory<std::uint64_t, Clan> {};

}  // namespace Zarel::Ondrel::Rallyhub
