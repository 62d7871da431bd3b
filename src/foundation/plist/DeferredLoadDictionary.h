#pragma once

#include "base/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Util {

class PropertyListObjects;

/// Stands for a value that has not been decoded yet, and keeps what its document has decoded so far.
class DeferredLoadObject {
public:
    DeferredLoadObject(std::shared_ptr<PropertyListObjects> table, std::uint32_t objectId, int objectDepth,
                       std::size_t madeIn);

    static Base::Variant Placeholder(std::shared_ptr<PropertyListObjects> table, std::uint32_t id, int depth,
                                     std::size_t madeIn);
    /// Null unless the value is a placeholder.
    static DeferredLoadObject* In(const Base::Variant& value);

    /// Decodes the value at the first call. A list or dictionary is the very one that every other reference to its
    /// object gives, while a copy of the top object is held. A damaged value reads as none.
    Base::Variant Realize();

private:
    friend class PropertyListLoader;
    friend class PropertyListObjects;

    std::shared_ptr<PropertyListObjects> owner;
    std::uint32_t id;
    int depth;
    /// The place in the table of the container it was made in.
    std::size_t parent;
    Base::Variant actualObject;
};

/// A dictionary of a property list that was opened for deferred loading: a value is decoded when it is first looked up.
class DeferredLoadDictionary {
public:
    explicit DeferredLoadDictionary(Base::Dictionary entries = {}) : wrapped(std::move(entries)) {}

    static Base::Variant Wrap(Base::Dictionary entries);
    /// Null unless the value is such a dictionary.
    static DeferredLoadDictionary* In(const Base::Variant& value);

    /// A missing key raises ArgumentError.
    Base::Variant operator[](std::string_view key) { return Realized(wrapped.At(key)); }
    std::optional<Base::Variant> TryGetValue(std::string_view key);

    /// Replaces any value under the key.
    void Add(std::string key, Base::Variant value) { wrapped.Set(std::move(key), std::move(value)); }
    /// A key that is there already raises ArgumentError.
    void Add(Base::Dictionary::value_type pair) { wrapped.Add(std::move(pair.first), std::move(pair.second)); }
    bool Remove(std::string_view key) { return wrapped.Remove(key); }
    void Clear() { wrapped.Clear(); }

    /// These decode nothing, and see a placeholder for every value that has not been looked up.
    std::size_t Count() const { return wrapped.size(); }
    bool ContainsKey(std::string_view key) const { return wrapped.Contains(key); }
    bool Contains(std::string_view key, const Base::Variant& value) const;
    bool Remove(std::string_view key, const Base::Variant& value) { return wrapped.At(key) == value && Remove(key); }
    std::vector<std::string> Keys() const;
    Base::List Values() const;
    auto begin() const { return wrapped.begin(); }
    auto end() const { return wrapped.end(); }

private:
    static const Base::Variant& Realized(Base::Variant& stored);

    Base::Dictionary wrapped;
};

}  // namespace Zarel::Util
