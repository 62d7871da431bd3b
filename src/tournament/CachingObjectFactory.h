#pragma once

#include "base/Ref.h"
#include "base/time/DateTime.h"
#include "tournament/RecencyList.h"
#include "tournament/Response.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

class RallyhubSession;

/// The fetch hint of the factories that need none.
struct NoHint {};

/// Where the session finds the objects of one kind. An application may put its own in place of the session's.
template <class TID, class TValue, class TFetchHint = NoHint>
class IRallyhubObjectFactory {
public:
    virtual ~IRallyhubObjectFactory() = default;

    /// None when not held. Counts as a use of the object.
    virtual std::shared_ptr<TValue> GetCached(const TID& id) = 0;
    /// Answers from the cache, with no response, when the object is newer than the requirement; otherwise fetches
    /// it, once for all who ask meanwhile. The callback may be empty.
    virtual void Get(const TID& id, Base::DateTime timeRequirement, const TFetchHint& fetchHint,
                     RallyhubCallback<TValue> callback) = 0;
    virtual std::shared_ptr<TValue> GetCachedOrCreateNew(const TID& id) = 0;
    /// Pins the object: it stays whatever the capacity.
    virtual void Retain(const TID& id, std::shared_ptr<TValue> value) = 0;
    /// Unpins it. False when the id is not held at all.
    virtual bool Release(const TID& id) = 0;
};

namespace Detail {
void LogCallbackError(const std::exception& error);
}

/// Holds each object of one kind once, under its id, with a bound on the objects that nobody pinned: beyond it the
/// least recently used goes. A factory that lets go of an object only drops its own share of it.
///
/// Main thread only. A fetch may answer before `Get` returns, and its callbacks may call the factory again.
template <class TID, class TValue, class TFetchHint = NoHint>
class CachingObjectFactory : public IRallyhubObjectFactory<TID, TValue, TFetchHint>, public Base::Trackable {
public:
    RallyhubSession& Session() const { return session; }

    std::shared_ptr<TValue> GetCached(const TID& id) override {
        const auto found = cache.find(id);
        if (found == cache.end())
            return nullptr;
        if (!found->second.Retained)
            recency.Touch(found->second);
        return found->second.Value;
    }

    void Get(const TID& id, Base::DateTime timeRequirement, const TFetchHint& fetchHint,
             RallyhubCallback<TValue> callback) override {
        // Equal is not new enough.
        if (const std::shared_ptr<TValue> cached = this->GetCached(id);
            cached && timeRequirement < cached->LastUpdate) {
            if (callback)
                callback(nullptr, cached);
            return;
        }
        if (const auto waiting = callbacks.find(id); waiting != callbacks.end()) {
            if (callback)
                waiting->second.push_back(std::move(callback));
            return;
        }
        std::vector<RallyhubCallback<TValue>>& waiting = callbacks[id];
        if (callback)
            waiting.push_back(std::move(callback));
        try {
            Fetch(id, timeRequirement, fetchHint,
                  {this, [this, id](const std::shared_ptr<Response<TValue>>& response,
                                    const std::shared_ptr<TValue>& value) { Complete(id, response, value); }});
        } catch (...) {
            // Whoever asks next must not wait for a fetch that never began.
            callbacks.erase(id);
            throw;
        }
    }

    std::shared_ptr<TValue> GetCachedOrCreateNew(const TID& id) override {
        if (std::shared_ptr<TValue> cached = this->GetCached(id))
            return cached;
        std::shared_ptr<TValue> created = CreateNew(id);
        InsertIntoCache(id, created);
        return created;
    }

    void Retain(const TID& id, std::shared_ptr<TValue> value) override {
        Entry& entry = cache.try_emplace(id, id).first->second;
        entry.Value = std::move(value);
        recency.Unlink(entry);
        entry.Retained = true;
    }

    bool Release(const TID& id) override {
        const auto found = cache.find(id);
        if (found == cache.end())
            return false;
        if (found->second.Retained) {
            found->second.Retained = false;
            recency.Touch(found->second);
            ShrinkToCapacity();
        }
        return true;
    }

    /// Every object held, pinned or not, as they are now.
    std::vector<std::shared_ptr<TValue>> Values() const {
        std::vector<std::shared_ptr<TValue>> values;
        values.reserve(cache.size());
        for (const auto& [id, entry] : cache)
            values.push_back(entry.Value);
        return values;
    }

    std::size_t Count() const { return cache.size(); }
    std::size_t UnpinnedCount() const { return recency.Count(); }

protected:
    CachingObjectFactory(RallyhubSession& session, std::int32_t capacity) : session(session), capacity(capacity) {}

    virtual std::shared_ptr<TValue> CreateNew(const TID& id) = 0;
    /// Calls the callback once, with the object that the answer filled, or none.
    virtual void Fetch(const TID& id, Base::DateTime timeRequirement, const TFetchHint& fetchHint,
                       RallyhubCallback<TValue> callback) = 0;

    /// Drops the entry, pinned or not.
    void Forget(const TID& id) {
        if (const auto found = cache.find(id); found != cache.end()) {
            recency.Unlink(found->second);
            cache.erase(found);
        }
    }

private:
    struct Entry : RecencyList::Link {
        explicit Entry(TID id) : ID(std::move(id)) {}

        TID ID;
        std::shared_ptr<TValue> Value;
        bool Retained = false;
    };

    void InsertIntoCache(const TID& id, std::shared_ptr<TValue> value) {
        const auto [found, added] = cache.try_emplace(id, id);
        Entry& entry = found->second;
        entry.Value = std::move(value);
        if (entry.Retained)
            return;
        recency.Touch(entry);
        if (added)
            ShrinkToCapacity();
    }

    void ShrinkToCapacity() {
        while (recency.Count() > static_cast<std::size_t>(capacity)) {
            auto& oldest = static_cast<Entry&>(*recency.Oldest());
            recency.Unlink(oldest);
            cache.erase(oldest.ID);
        }
    }

    void Complete(const TID& id, const std::shared_ptr<Response<TValue>>& response,
                  const std::shared_ptr<TValue>& value) {
        if (value)
            InsertIntoCache(id, value);
        auto waiting = callbacks.extract(id);
        if (waiting.empty())
            return;
        // The list is out of the table, so a callback that asks again starts a fetch of its own; and nothing of the
        // factory is touched from here on, in case a callback dropped it.
        const std::vector<RallyhubCallback<TValue>> answered = std::move(waiting.mapped());
        for (const RallyhubCallback<TValue>& callback : answered) {
            try {
                callback(response, value);
            } catch (const std::exception& error) {
                Detail::LogCallbackError(error);
            }
        }
    }

    RallyhubSession& session;
    std::int32_t capacity;
    std::unordered_map<TID, Entry> cache;
    RecencyList recency;
    std::unordered_map<TID, std::vector<RallyhubCallback<TValue>>> callbacks;
};

}  // namespace Zarel::Ondrel::Rallyhub
