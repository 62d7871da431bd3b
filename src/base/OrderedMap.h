#pragma once

#include "base/Errors.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Base {

/// A map that keeps its entries in the order their keys were first stored. Look-ups take constant time and removal
/// linear time. As with a vector, adding or removing an entry invalidates references to the others.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> initial) {
        for (const value_type& entry : initial)
            Set(entry.first, entry.second);
    }

    /// A map of the entries in their order. A key that occurs again keeps its first place and takes the last value, as
    /// if each entry were stored in turn; but the index is built in one pass, which is quicker for a large map.
    static OrderedMap FromEntries(std::vector<value_type> entries) {
        OrderedMap map;
        map.entries = std::move(entries);
        map.IndexAll();
        return map;
    }

    /// The value under the key, or null.
    Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(KeyView key) const {
        const std::size_t position = PositionOf(key);
        return position < size() ? &entries[position].second : nullptr;
    }

    bool Contains(KeyView key) const { return Find(key) != nullptr; }

    /// The value under a key that must be there.
    Value& At(KeyView key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
    const Value& At(KeyView key) const {
        if (const Value* value = Find(key))
            return *value;
        throw ArgumentError("The key is not in the map");
    }

    /// The value under the key, which is added with a default value if it is new.
    Value& operator[](KeyView key) {
        Value* value = Find(key);
        return value ? *value : Append(Key(key), Value());
    }

    /// Stores the value. A key that is already there keeps its place.
    Value& Set(Key key, Value value) {
        if (Value* known = Find(key))
            return *known = std::move(value);
        return Append(std::move(key), std::move(value));
    }

    /// Stores the value only if the key is new, and says whether it was.
    bool TryAdd(Key key, Value value) {
        if (Contains(key))
            return false;
        Append(std::move(key), std::move(value));
        return true;
    }

    /// Stores the value under a key that must be new.
    void Add(Key key, Value value) {
        if (!TryAdd(std::move(key), std::move(value)))
            throw ArgumentError("The key is already in the map");
    }

    bool Remove(KeyView key) {
        const std::size_t position = PositionOf(key);
        if (position == size())
            return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        RebuildIndex();
        return true;
    }

    void Clear() { *this = OrderedMap(); }
    void Reserve(std::size_t count) { entries.reserve(count); }

    /// Iteration may change values, never keys.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    /// The same entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    /// Up to this many entries, a scan beats hashing.
    static constexpr std::size_t ScanLimit = 8;
    static constexpr std::uint32_t Vacant = UINT32_MAX;

    /// The key's place among the entries, or `size()`.
    std::size_t PositionOf(KeyView key) const {
        if (!index.empty()) {
            const std::uint32_t position = index[BucketOf(key)];
            return position == Vacant ? size() : position;
        }
        return Scan(key, size());
    }

    /// The key's place among the first `count` entries, or `count`.
    std::size_t Scan(KeyView key, std::size_t count) const {
        std::size_t position = 0;
        while (position < count && entries[position].first != key)
            ++position;
        return position;
    }

    /// The bucket that holds the key, or the vacant one where it belongs.
    std::size_t BucketOf(KeyView key) const {
        // Integers hash to themselves, so multiply by the golden ratio to spread them.
        const std::uint64_t spread = std::hash<std::remove_cvref_t<KeyView>>()(key) * 0x9E3779B97F4A7C15U;
        const std::size_t mask = index.size() - 1;
        std::size_t bucket = (spread >> 32) & mask;
        while (index[bucket] != Vacant && entries[index[bucket]].first != key)
            bucket = (bucket + 1) & mask;
        return bucket;
    }

    Value& Append(Key&& key, Value&& value) {
        value_type& entry = entries.emplace_back(std::move(key), std::move(value));
        if (size() * 2 > index.size())
            RebuildIndex();
        else
            index[BucketOf(entry.first)] = static_cast<std::uint32_t>(size() - 1);
        return entry.second;
    }

    void RebuildIndex() {
        index.clear();
        if (size() <= ScanLimit)
            return;
        index.resize(std::bit_ceil(size() * 3), Vacant);
        for (std::uint32_t position = 0; position < size(); ++position)
            index[BucketOf(entries[position].first)] = position;
    }

    /// Builds the index of entries that have none yet, merging each entry whose key came earlier into the first.
    void IndexAll() {
        index.assign(size() > ScanLimit ? std::bit_ceil(size() * 3) : 0, Vacant);
        std::size_t kept = 0;
        for (value_type& entry : entries) {
            // The index holds only the entries kept so far, which are the first ones.
            std::uint32_t* slot = index.empty() ? nullptr : &index[BucketOf(entry.first)];
            const std::size_t known = !slot ? Scan(entry.first, kept) : *slot == Vacant ? kept : *slot;
            if (known < kept) {
                entries[known].second = std::move(entry.second);
                continue;
            }
            if (slot)
                *slot = static_cast<std::uint32_t>(kept);
            if (&entries[kept] != &entry)
                entries[kept] = std::move(entry);
            ++kept;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    }

    std::vector<value_type> entries;
    std::vector<std::uint32_t> index;  ///< Positions by open addressing, at most half full; empty for a small map.
};

}  // namespace Base
