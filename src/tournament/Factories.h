/*
 * Declares the factories through which the application reaches players, tournaments and schedules,
 * each as an interface plus a class that implements it over CachingObjectFactory. Calls on the
 * interface are forwarded to the cache base, which is given its capacity on construction. The
 * protected CreateNew and Fetch overrides supply what differs by type: how an object is made and
 * which session request fills it. The player factory also keeps the local player, outside the
 * cache.
 */
#pragma once

#include "tournament/CachingObjectFactory.h"
#include "tournament/Player.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentSchedule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

// Adds to the look-up by id the local player and look-ups by social network id. Its fetch hint
// names the tournament for which a profile is wanted.
class IPlayerFactory : public IRallyhubObjectFactory<std::uint64_t, Player, PlayerFetchContext> {
public:
    /// The one local player, made with that id when there is none yet, and returned whatever its id otherwise.
    virtual std::shared_ptr<LocalPlayer> GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) = 0;
    // The next GetCachedOrCreateNewLocalPlayer makes a new object with the id it is given.
    virtual void ResetLocalPlayer() = 0;
    /// The callback must be given.
    virtual void GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID,
                                      Base::DateTime timeRequirement, PlayerFetchContext context,
                                      RallyhubCallback<Player> callback) = 0;
    // A look-up by social network id with a fixed network and a time requirement of an hour ago,
    // so the callback must be given here too.
    virtual void GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) = 0;
};

// Look-up by tournament id, with no fetch hint to give.
class ITournamentFactory : public IRallyhubObjectFactory<std::int64_t, Tournament> {
public:
    // Reads what is held now and sends no request.
    virtual std::vector<std::shared_ptr<Tournament>> CachedTournaments() const = 0;
};

// Look-up by schedule id; tournaments have ids and a factory of their own.
class ITournamentScheduleFactory : public IRallyhubObjectFactory<std::int64_t, TournamentSchedule> {
public:
    // Lists the schedules held at the moment, without asking the service for more.
    virtual std::vector<std::shared_ptr<TournamentSchedule>> AllTournamentSchedules() const = 0;
};

/// The framework has none: an application that uses clans supplies one.
class IClanFactory : public IRallyhubObjectFactory<std::uint64_t, Clan> {};

// Both bases take part in the same calls, but a method inherited from CachingObjectFactory does
// not implement the interface's pure virtual one. Each such method therefore has an override here
// that names the base version; without the qualifier it would call itself.
class PlayerFactory : public CachingObjectFactory<std::uint64_t, Player, PlayerFetchContext>, public IPlayerFactory {
public:
    // Counts cached players; the local player's slot is separate and takes none of it.
    static constexpr std::int32_t Capacity = 100;

    explicit PlayerFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    /// The local player under its own id, without a use. A cached player whose id is no longer the one it is held
    /// under, like a local player whose id changed, counts as absent.
    std::shared_ptr<Player> GetCached(const std::uint64_t& id) override;
    // The hint's tournament ids reach the profile request through Fetch. A hint left at its
    // defaults sends 0 for both.
    void Get(const std::uint64_t& id, Base::DateTime timeRequirement, const PlayerFetchContext& fetchHint,
             RallyhubCallback<Player> callback) override {
        CachingObjectFactory::Get(id, timeRequirement, fetchHint, std::move(callback));
    }
    // Objects made on this path come from CreateNew, so they are plain Player objects with an id
    // and default fields until an answer fills them.
    std::shared_ptr<Player> GetCachedOrCreateNew(const std::uint64_t& id) override {
        return CachingObjectFactory::GetCachedOrCreateNew(id);
    }
    void Retain(const std::uint64_t& id, std::shared_ptr<Player> value) override {
        CachingObjectFactory::Retain(id, std::move(value));
    }
    bool Release(const std::uint64_t& id) override { return CachingObjectFactory::Release(id); }

    std::shared_ptr<LocalPlayer> GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) override;
    // Only this factory's reference is dropped. Code that still holds the old local player keeps a
    // live object, which GetCached no longer finds through the slot.
    void ResetLocalPlayer() override { localPlayer.reset(); }
    void GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID, Base::DateTime timeRequirement,
                              PlayerFetchContext context, RallyhubCallback<Player> callback) override;
    void GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) override;

protected:
    // Makes ordinary players only; the local player is made in GetCachedOrCreateNewLocalPlayer.
    std::shared_ptr<Player> CreateNew(const std::uint64_t& id) override;
    // The time requirement is part of the signature, but the profile request does not carry it.
    void Fetch(const std::uint64_t& id, Base::DateTime timeRequirement, const PlayerFetchContext& context,
               RallyhubCallback<Player> callback) override;

private:
    // Null until the first GetCachedOrCreateNewLocalPlayer and again after ResetLocalPlayer, so it
    // must be checked before use.
    std::shared_ptr<LocalPlayer> localPlayer;
};

// Forwards the interface to the cache in the same way as PlayerFactory, but with no slot or check
// of its own in GetCached.
class TournamentFactory : public CachingObjectFactory<std::int64_t, Tournament>, public ITournamentFactory {
public:
    static constexpr std::int32_t Capacity = 50;

    // The session is passed to the base, and CreateNew and Fetch reach it through Session().
    explicit TournamentFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    std::shared_ptr<Tournament> GetCached(const std::int64_t& id) override {
        return CachingObjectFactory::GetCached(id);
    }
    void Get(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
             RallyhubCallback<Tournament> callback) override {
        CachingObjectFactory::Get(id, timeRequirement, hint, std::move(callback));
    }
    std::shared_ptr<Tournament> GetCachedOrCreateNew(const std::int64_t& id) override {
        return CachingObjectFactory::GetCachedOrCreateNew(id);
    }
    void Retain(const std::int64_t& id, std::shared_ptr<Tournament> value) override {
        CachingObjectFactory::Retain(id, std::move(value));
    }
    bool Release(const std::int64_t& id) override { return CachingObjectFactory::Release(id); }
    // Returns a vector by value, so a caller can go through it while the cache changes; the
    // tournaments in it are shared, not copied.
    std::vector<std::shared_ptr<Tournament>> CachedTournaments() const override { return Values(); }

protected:
    std::shared_ptr<Tournament> CreateNew(const std::int64_t& id) override;
    // Asks for one tournament by id and gives the callback a null tournament if the answer does
    // not contain it.
    void Fetch(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
               RallyhubCallback<Tournament> callback) override;
};

// Has the same shape as TournamentFactory and differs in its capacity and in Fetch, which sends
// the date of the copy already held.
class TournamentScheduleFactory : public CachingObjectFactory<std::int64_t, TournamentSchedule>,
                                  public ITournamentScheduleFactory {
public:
    /// In practice schedules are never let go.
    static constexpr std::int32_t Capacity = 2147483646;

    explicit TournamentScheduleFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    std::shared_ptr<TournamentSchedule> GetCached(const std::int64_t& id) override {
        return CachingObjectFactory::GetCached(id);
    }
    void Get(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
             RallyhubCallback<TournamentSchedule> callback) override {
        CachingObjectFactory::Get(id, timeRequirement, hint, std::move(callback));
    }
    std::shared_ptr<TournamentSchedule> GetCachedOrCreateNew(const std::int64_t& id) override {
        return CachingObjectFactory::GetCachedOrCreateNew(id);
    }
    void Retain(const std::int64_t& id, std::shared_ptr<TournamentSchedule> value) override {
        CachingObjectFactory::Retain(id, std::move(value));
    }
    bool Release(const std::int64_t& id) override { return CachingObjectFactory::Release(id); }
    // The vector belongs to the caller, while the schedules in it are the cached objects
    // themselves.
    std::vector<std::shared_ptr<TournamentSchedule>> AllTournamentSchedules() const override { return Values(); }

protected:
    std::shared_ptr<TournamentSchedule> CreateNew(const std::int64_t& id) override;
    // Looks in the cache first for the LastUpdate to send; neither the time requirement nor the
    // hint affects the request.
    void Fetch(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
               RallyhubCallback<TournamentSchedule> callback) override;
};

}  // namespace Zarel::Ondrel::Rallyhub
