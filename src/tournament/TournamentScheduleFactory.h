/*
 * Keeps a session's schedules in a cache by id and offers them through ITournamentScheduleFactory.
 * The public methods hand over to the CachingObjectFactory base, while CreateNew and Fetch supply
 * what is special to schedules.
 */
#pragma once

#include "tournament/ObjectFactories.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// The schedules of a session.
class TournamentScheduleFactory : public CachingObjectFactory<std::int64_t, TournamentSchedule>,
                                  public ITournamentScheduleFactory {
public:
    /// In practice schedules are never let go.
    static constexpr std::int32_t Capacity = 2147483646;

    // The capacity is one below the largest std::int32_t, so even one more than it still fits the
    // type.
    explicit TournamentScheduleFactory(RallyhubSession& session) : CachingObjectFactory(session, Capacity) {}

    // As the overrides share their names with the base's methods, each call names the base;
    // otherwise it would call itself.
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
    // The caller gets a vector of its own, whose shared pointers keep the schedules alive for as
    // long as it holds them.
    std::vector<std::shared_ptr<TournamentSchedule>> AllTournamentSchedules() const override { return Values(); }

protected:
    std::shared_ptr<TournamentSchedule> CreateNew(const std::int64_t& id) override;
    void Fetch(const std::int64_t& id, Base::DateTime timeRequirement, const NoHint& hint,
               RallyhubCallback<TournamentSchedule> callback) override;
};

}  // namespace Zarel::Ondrel::Rallyhub
