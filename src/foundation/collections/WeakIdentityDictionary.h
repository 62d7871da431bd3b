#pragma once

#include "base/Errors.h"
#include "base/text/Format.h"
#include "foundation/collections/ObjectIdentity.h"

#include <algorithm>
#include <unordered_map>

namespace Zarel::Util {

/// A map from objects, by identity, that does not keep them alive. The entry of an object that is gone cannot be found
/// any more, and is dropped by a later insertion, so every access takes constant time on average. It has no lock.
template <class Value>
class WeakIdentityDictionary {
public:
    /// Null for a missing key, and for none.
    Value* Find(const ObjectIdentity& key) { return FindIn(entries, key); }
    const Value* Find(const ObjectIdentity& key) const { return FindIn(entries, key); }
    bool ContainsKey(const ObjectIdentity& key) const { return Find(key) != nullptr; }

    /// The key's value, made if need be. Raises `ArgumentError` for none.
    Value& operator[](const ObjectIdentity& key) {
        if (Value* found = Find(key))
            return *found;
        if (!key.Key())
            throw Base::ArgumentError("key must not be null");
        if (entries.size() >= purgeAt)
            Purge();
        return entries.insert_or_assign(key.Key(), Entry{key, Value()}).first->second.Held;
    }

    bool Remove(const ObjectIdentity& key) { return ContainsKey(key) && entries.erase(key.Key()) > 0; }
    void Clear() { entries.clear(); }

    /// Drops the entry of an object that has ended now, not later.
    void DropIfGone(const ObjectIdentity& key) {
        if (const auto found = entries.find(key.Key()); found != entries.end() && !found->second.Live())
            entries.erase(found);
    }

    /// The entries whose keys still exist.
    int Count() const {
        return static_cast<int>(std::ranges::count_if(entries, [](const auto& slot) { return slot.second.Live(); }));
    }

    /// "{key=value, key=value}"
    std::string ToString() const {
        std::string text;
        for (const auto& [address, entry] : entries)
            if (entry.Live())
                text += Base::Format("{0}{1}={2}", text.empty() ? "" : ", ", entry.Key, entry.Held);
        return "{" + text + "}";
    }

protected:
    // How well the keys are spread, those that are gone included.

    float HashQuality() const { return entries.empty() ? 1 : UsedBuckets() / static_cast<float>(entries.size()); }
    float FillRate() const { return UsedBuckets() / static_cast<float>(entries.bucket_count()); }
    std::size_t SizeOfBucket(std::size_t bucket) const { return entries.bucket_size(bucket); }

    std::size_t MaxBucketSize() const {
        std::size_t longest = 0;
        for (std::size_t bucket = 0; bucket < entries.bucket_count(); ++bucket)
            longest = std::max(longest, SizeOfBucket(bucket));
        return longest;
    }

private:
    struct Entry {
        ObjectIdentity Key;
        Value Held;

        bool Live() const { return !Key.Expired(); }
    };

    static constexpr std::size_t FirstPurge = 16;

    static auto* FindIn(auto& table, const ObjectIdentity& key) {
        const auto found = key ? table.find(key.Key()) : table.end();
        return found != table.end() && found->second.Live() ? &found->second.Held : nullptr;
    }

    void Purge() {
        std::erase_if(entries, [](const auto& slot) { return !slot.second.Live(); });
        purgeAt = std::max(FirstPurge, 2 * entries.size());
    }

    float UsedBuckets() const {
        float used = 0;
        for (std::size_t bucket = 0; bucket < entries.bucket_count(); ++bucket)
            used += SizeOfBucket(bucket) > 0 ? 1.0f : 0.0f;
        return used;
    }

    std::unordered_map<const void*, Entry> entries;
    std::size_t purgeAt = FirstPurge;
};

}  // namespace Zarel::Util
