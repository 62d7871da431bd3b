#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace Zarel::Saving {

/// A cache that computes what it lacks and never forgets. Readers take no lock, because each addition publishes a new
/// index and the old ones are kept: it is for a few dozen keys.
template <class Key, class Value>
class ThreadSafeDictionary {
public:
    /// The factory runs outside the lock. If threads race it may run twice for a key, and the first result is kept.
    explicit ThreadSafeDictionary(std::function<Value(const Key&)> factory) : valueFactory(std::move(factory)) {}

    /// The value lasts as long as the cache. If the factory raises, nothing is stored.
    const Value& Get(const Key& key) {
        const Value* known = Find(key);
        return known ? *known : AddValue(key, valueFactory(key));
    }

private:
    using Index = std::unordered_map<Key, const Value*>;

    const Value* Find(const Key& key) const {
        const Index& index = *published;
        const auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }

    const Value& AddValue(const Key& key, Value value) {
        const std::scoped_lock lock(mutex);
        if (const Value* known = Find(key))
            return *known;
        Index& index = indexes.emplace_back(*published);
        index.emplace(key, &values.emplace_back(std::move(value)));
        published = &index;
        return values.back();
    }

    std::function<Value(const Key&)> valueFactory;
    std::mutex mutex;
    std::deque<Value> values;
    std::deque<Index> indexes = {Index()};
    std::atomic<const Index*> published = &indexes.back();
};

}  // namespace Zarel::Saving
