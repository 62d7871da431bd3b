#pragma once

#include "tournament/ObjectFactories.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

/// The players of a session, with the slot of the local player.
class PlayerFactory : public CachingObjectFactory<std::uint64_t, Player, PlayerFetchContext>, public IPlayerFactory {
public:
    static constexpr std::int32_t Capacity = 100;

    explicit PlayerFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    /// The local player under its own id, without a use. A cached player whose id is no longer the one it is held
    /// under, like a local player whose id changed, counts as absent.
    std::shared_ptr<Player> GetCached(const std::uint64_t& id) override;
    void Get(const std::uint64_t& id, Base::DateTime timeRequirement, const PlayerFetchContext& fetchHint,
             RallyhubCallback<Player> callback) override {
        CachingObjectFactory::Get(id, timeRequirement, fetchHint, std::move(callback));
    }
    std::shared_ptr<Player> GetCachedOrCreateNew(const std::uint64_t& id) override {
        return CachingObjectFactory::GetCachedOrCreateNew(id);
    }
    void Retain(const std::uint64_t& id, std::shared_ptr<Player> value) override {
        CachingObjectFactory::Retain(id, std::move(value));
    }
    bool Release(const std::uint64_t& id) override { return CachingObjectFactory::Release(id); }

    std::shared_ptr<LocalPlayer> GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) override;
    void ResetLocalPlayer() override { localPlayer.reset(); }
    void GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID, Base::DateTime timeRequirement,
                              PlayerFetchContext context, RallyhubCallback<Player> callback) override;
    void GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) override;

protected:
    std::shared_ptr<Player> CreateNew(const std::uint64_t& id) override;
    void Fetch(const std::uint64_t& id, Base::DateTime timeRequirement, const PlayerFetchContext& context,
               RallyhubCallback<Player> callback) override;

private:
    std::shared_ptr<LocalPlayer> localPlayer;
};

}  // namespace Zarel::Ondrel::Rallyhub
