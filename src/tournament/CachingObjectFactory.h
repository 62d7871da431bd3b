#pragma once

#include "base/Ref.h"
#include "base/time/DateTime.h"
#include "tournament/IdentifierIndex.h"
#include "tournament/RecencyList.h"
#include "tournament/Response.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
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
/// The entries lie in one array, found through an open-addressed index, and each carries its own links of the recency
/// list; no operation allocates a node of its own. So the cache's own memory stays small and close-packed however
/// many it holds, a use reads and writes one entry and its neighbours, and the object that goes is the only memory an
/// eviction reaches that was not touched lately.
///
/// Main thread only. A fetch may answer before `Get` returns, and its callbacks may call the factory again.
template <class TID, class TValue, class TFetchHint = NoHint>
class CachingObjectFactory : public IRallyhubObjectFactory<TID, TValue, TFetchHint>, public Base::Trackable {
public:
    RallyhubSession& Session() const { return session; }

    std::shared_ptr<TValue> GetCached(const TID& id) override {
        const std::uint32_t entry = Find(id);
        if (entry == None)
            return nullptr;
        if (!entries[entry].Retained())
            recency.Touch(entries, entry);
        return entries[entry].Value;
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
        std::uint32_t entry = Find(id);
        if (entry == None)
            entry = Add(id);
        const std::shared_ptr<TValue> replaced = std::exchange(entries[entry].Value, std::move(value));
        recency.Unlink(entries, entry);
        entries[entry].Recency.Next = Pinned;
    }

    bool Release(const TID& id) override {
        const std::uint32_t entry = Find(id);
        if (entry == None)
            return false;
        if (entries[entry].Retained()) {
            entries[entry].Recency = {};
            recency.Touch(entries, entry);
            ShrinkToCapacity();
        }
        return true;
    }

    /// Every object held, pinned or not, as they are now.
    std::vector<std::shared_ptr<TValue>> Values() const {
        std::vector<std::shared_ptr<TValue>> values;
        values.reserve(Count());
        for (const Entry& entry : entries)
            if (entry.Held())
                values.push_back(entry.Value);
        return values;
    }

    std::size_t Count() const { return entries.size() - freeEntries.size(); }
    std::size_t UnpinnedCount() const { return recency.Count(); }

protected:
    CachingObjectFactory(RallyhubSession& session, std::int32_t capacity) : session(session), capacity(capacity) {}

    virtual std::shared_ptr<TValue> CreateNew(const TID& id) = 0;
    /// Calls the callback once, with the object that the answer filled, or none.
    virtual void Fetch(const TID& id, Base::DateTime timeRequirement, const TFetchHint& fetchHint,
                       RallyhubCallback<TValue> callback) = 0;

    /// Drops the entry, pinned or not.
    void Forget(const TID& id) {
        if (const std::uint32_t entry = Find(id); entry != None) {
            const std::shared_ptr<TValue> forgotten = Remove(entry);
        }
    }

private:
    static constexpr std::uint32_t None = IdentifierIndex::None;
    /// What `Next` of an entry's link says while the entry is not in the recency list. Entry numbers stay below.
    static constexpr std::uint32_t Pinned = None - 1;
    static constexpr std::uint32_t Free = None - 2;

    /// An entry number in use, or one free for the next identifier (no value). What a look-up and a use read and
    /// write lies together, in one line of the processor's cache for the usual identifiers.
    struct alignas(32) Entry {
        TID ID{};
        std::shared_ptr<TValue> Value;
        RecencyLink Recency;

        bool Retained() const { return Recency.Next == Pinned; }
        bool Held() const { return Recency.Next != Free; }
    };

    static std::uint32_t Hash(const TID& id) { return IdentifierIndex::Spread(std::hash<TID>()(id)); }

    std::uint32_t Find(const TID& id) const {
        return index.Find(Hash(id), [this, &id](std::uint32_t entry) { return entries[entry].ID == id; });
    }

    /// The entry of an identifier that has none, unpinned and not yet in the recency list. When memory runs out the
    /// tables stay as they were, and a later removal never needs any.
    std::uint32_t Add(const TID& id) {
        if (freeEntries.empty()) {
            entries.emplace_back().Recency.Next = Free;
            try {
                freeEntries.reserve(entries.capacity());
            } catch (...) {
                entries.pop_back();
                throw;
            }
            freeEntries.push_back(static_cast<std::uint32_t>(entries.size() - 1));
        }
        const std::uint32_t entry = freeEntries.back();
        index.Add(Hash(id), entry);
        freeEntries.pop_back();
        entries[entry].ID = id;
        entries[entry].Recency = {};
        return entry;
    }

    /// Takes the entry out of every table and hands back the factory's share of its object. The caller lets go of it
    /// last, since the object's destruction may run any code, with the tables consistent.
    [[nodiscard]] std::shared_ptr<TValue> Remove(std::uint32_t entry) {
        recency.Unlink(entries, entry);
        index.Remove(Hash(entries[entry].ID), entry);
        freeEntries.push_back(entry);
        Entry& removed = entries[entry];
        removed.Recency.Next = Free;
        return std::exchange(removed.Value, nullptr);
    }

    void InsertIntoCache(const TID& id, std::shared_ptr<TValue> value) {
        std::uint32_t entry = Find(id);
        const bool added = entry == None;
        if (added)
            entry = Add(id);
        const std::shared_ptr<TValue> replaced = std::exchange(entries[entry].Value, std::move(value));
        if (entries[entry].Retained())
            return;
        recency.Touch(entries, entry);
        if (added)
            ShrinkToCapacity();
    }

    void ShrinkToCapacity() {
        while (recency.Count() > static_cast<std::size_t>(capacity)) {
            const std::shared_ptr<TValue> evicted = Remove(recency.Oldest());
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
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeEntries;
    IdentifierIndex index;
    RecencyList recency;
    std::unordered_map<TID, std::vector<RallyhubCallback<TValue>>> callbacks;
};

}  // namespace Zarel::Ondrel::Rallyhub
