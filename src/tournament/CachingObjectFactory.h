#pragma once

#include "base/Ref.h"
#include "base/time/DateTime.h"
#include "tournament/RecencyList.h"
#include "tournament/Response.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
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
/// The entries lie in the places of one open-addressed table, each with its object's share and its own links of the
/// recency list; no operation allocates a node of its own. So the cache's own memory stays small and close-packed
/// however many it holds, a look-up reads one entry and a use writes it and its neighbours, and the object that goes
/// is the only memory an eviction reaches that was not touched lately.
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

    std::size_t Count() const { return count; }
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
    static constexpr std::uint32_t None = RecencyLink::None;
    /// What `Next` of an entry's link says while the entry is not in the recency list. Places stay below.
    static constexpr std::uint32_t Pinned = None - 1;
    static constexpr std::uint32_t Vacant = None - 2;

    /// A place of the table: an identifier with its object and its links, or vacant. What a look-up and a use read
    /// and write lies together, in one line of the processor's cache for the usual identifiers.
    struct alignas(32) Entry {
        TID ID{};
        std::shared_ptr<TValue> Value;
        RecencyLink Recency{.Next = Vacant};

        bool Retained() const { return Recency.Next == Pinned; }
        bool Held() const { return Recency.Next != Vacant; }
    };
    static_assert(std::is_nothrow_move_assignable_v<TID>);

    /// Identifiers often hash to themselves, and ids that share their low bits would crowd into a few places without
    /// this spread; a place is the top bits of the product.
    static std::uint32_t Hash(const TID& id) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(std::hash<TID>()(id)) * 0x9e3779b97f4a7c15u) >>
                                          32);
    }
    std::size_t Home(const TID& id) const { return Hash(id) >> shift; }
    std::size_t Following(std::size_t place) const { return (place + 1) & (entries.size() - 1); }

    std::uint32_t Find(const TID& id) const {
        if (entries.empty())
            return None;
        for (std::size_t place = Home(id);; place = Following(place)) {
            const Entry& entry = entries[place];
            if (!entry.Held())
                return None;
            if (entry.ID == id)
                return static_cast<std::uint32_t>(place);
        }
    }

    /// The place of an identifier that had none, unpinned and not yet in the recency list. The table may grow first,
    /// which moves every entry; when memory runs out it stays as it was.
    std::uint32_t Add(const TID& id) {
        if ((count + 1) * 2 > entries.size())
            Grow();
        std::size_t place = Home(id);
        while (entries[place].Held())
            place = Following(place);
        entries[place].ID = id;
        entries[place].Recency = {};
        ++count;
        return static_cast<std::uint32_t>(place);
    }

    /// Doubles the table, keeping it at most half full, and the recency order with it.
    void Grow() {
        const std::size_t size = entries.empty() ? 8 : entries.size() * 2;
        std::vector<Entry> grown(size);
        std::vector<std::uint32_t> movedTo(entries.size());
        const unsigned grownShift = 32 - static_cast<unsigned>(std::countr_zero(size));
        for (std::size_t place = 0; place < entries.size(); ++place) {
            if (!entries[place].Held())
                continue;
            std::size_t to = Hash(entries[place].ID) >> grownShift;
            while (grown[to].Held())
                to = (to + 1) & (size - 1);
            grown[to] = std::move(entries[place]);
            movedTo[place] = static_cast<std::uint32_t>(to);
        }
        RecencyList relinked;
        for (std::uint32_t place = recency.Oldest(); place != None; place = entries[place].Recency.Next) {
            grown[movedTo[place]].Recency = {};
            relinked.Touch(grown, movedTo[place]);
        }
        entries = std::move(grown);
        shift = grownShift;
        recency = relinked;
    }

    /// Takes the entry out of the table and hands back the factory's share of its object. The caller lets go of it
    /// last, since the object's destruction may run any code, with the table consistent.
    [[nodiscard]] std::shared_ptr<TValue> Remove(std::uint32_t place) {
        recency.Unlink(entries, place);
        std::shared_ptr<TValue> removed = std::exchange(entries[place].Value, nullptr);
        // Each later entry of the run moves into the hole unless that would put it before its home, so that no marker
        // is left behind.
        const std::size_t mask = entries.size() - 1;
        std::size_t hole = place;
        for (std::size_t next = Following(hole); entries[next].Held(); next = Following(next)) {
            if (((next - Home(entries[next].ID)) & mask) >= ((next - hole) & mask)) {
                entries[hole] = std::move(entries[next]);
                recency.Moved(entries, static_cast<std::uint32_t>(next), static_cast<std::uint32_t>(hole));
                hole = next;
            }
        }
        entries[hole].Recency.Next = Vacant;
        --count;
        return removed;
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
    /// Open-addressed, probed linearly from the place that an identifier's hash gives; its size a power of two.
    std::vector<Entry> entries;
    /// How far a hash is shifted to give a place: 32 less the number of bits of a place.
    unsigned shift = 32;
    std::size_t count = 0;
    RecencyList recency;
    std::unordered_map<TID, std::vector<RallyhubCallback<TValue>>> callbacks;
};

}  // namespace Zarel::Ondrel::Rallyhub
