/*
 * Keeps a session's tournaments in a cache by id and offers them through ITournamentFactory. The
 * public methods hand over to the CachingObjectFactory base, while CreateNew and Fetch supply what
 * is special to tournaments. TournamentSchedule pins the tournaments that it lists with Retain and
 * lets them go with Release.
 */
#pragma once

#include "tournament/ObjectFactories.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// The tournaments of a session.
class TournamentFactory : public CachingObjectFactory<std::int64_t, Tournament>, public ITournamentFactory {
public:
    static constexpr std::int32_t Capacity = 50;

    explicit TournamentFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    // The overrides below serve the interface by forwarding to the caching base. The class name in
    // front of each call matters: a bare GetCached(id) here would call this same override again
    // without end.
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
    std::vector<std::shared_ptr<Tournament>> CachedTournaments() const override { return Values(); }

protected:
    std::shared_ptr<Tournament> CreateNew(const std::int64_t& id) override;
    void Fetch(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
               RallyhubCallback<Tournament> callback) override;
};

}  // namespace Zarel::Ondrel::Rallyhub
