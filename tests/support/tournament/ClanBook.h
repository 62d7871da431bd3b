/*
 * Answers clan lookups from a fixed map of ids to names, with no network involved. The public
 * calls pass straight to the caching base, which relies on the two protected hooks here to make a
 * blank clan or to fetch a named one.
 */
#pragma once

#include "tournament/ObjectFactories.h"

#include <map>
#include <string>

namespace Testing {

/// The clans that an application would know: named in advance, fetched at once.
class ClanBook : public Zarel::Ondrel::Rallyhub::CachingObjectFactory<std::uint64_t, Zarel::Ondrel::Rallyhub::Clan>,
                 public Zarel::Ondrel::Rallyhub::IClanFactory {
public:
    using Clan = Zarel::Ondrel::Rallyhub::Clan;
    template <class... T>
    using Callback = Zarel::Ondrel::Rallyhub::RallyhubCallback<T...>;

    ClanBook(Zarel::Ondrel::Rallyhub::RallyhubSession& session, std::map<std::uint64_t, std::string> names)
        : CachingObjectFactory(session, 20), names(std::move(names)) {}

    // The base is named in this call and the ones below because a plain call would find this
    // override again and recurse without end.
    std::shared_ptr<Clan> GetCached(const std::uint64_t& id) override { return CachingObjectFactory::GetCached(id); }
    void Get(const std::uint64_t& id, Base::DateTime requirement, const Zarel::Ondrel::Rallyhub::NoHint& hint,
             Callback<Clan> callback) override {
        CachingObjectFactory::Get(id, requirement, hint, std::move(callback));
    }
    std::shared_ptr<Clan> GetCachedOrCreateNew(const std::uint64_t& id) override {
        return CachingObjectFactory::GetCachedOrCreateNew(id);
    }
    void Retain(const std::uint64_t& id, std::shared_ptr<Clan> value) override {
        CachingObjectFactory::Retain(id, std::move(value));
    }
    bool Release(const std::uint64_t& id) override { return CachingObjectFactory::Release(id); }

protected:
    std::shared_ptr<Clan> CreateNew(const std::uint64_t& id) override {
        return std::make_shared<Clan>(Session(), id, "");
    }
    void Fetch(const std::uint64_t& id, Base::DateTime, const Zarel::Ondrel::Rallyhub::NoHint&,
               Callback<Clan> callback) override {
        // An id that is not in the map still gets a response, but with a null clan. The callback
        // runs before Fetch returns.
        const auto found = names.find(id);
        std::shared_ptr<Clan> clan;
        if (found != names.end()) {
            clan = std::make_shared<Clan>(Session(), id, found->second);
            // The latest possible time, so no required date can be newer than this clan.
            clan->LastUpdate = Base::DateTime::MaxValue();
        }
        callback(std::make_shared<Zarel::Ondrel::Rallyhub::Response<Clan>>(), clan);
    }

private:
    std::map<std::uint64_t, std::string> names;
};

}  // namespace Testing
