/*
 * Decodes the values of a deferred dictionary one lookup at a time. An entry starts out as a
 * placeholder, and a lookup passes it through Realized, which has PropertyListLoader decode the
 * object and overwrites the entry with the result. Enumerating keys or values leaves the
 * placeholders in place.
 */
#include "foundation/plist/DeferredLoadDictionary.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "foundation/plist/PropertyListLoader.h"

namespace Zarel::Util {

// Depth and parent let a later decode resume where this one stopped: nesting is counted on from
// that depth, and enclosing containers are found through the parent.
DeferredLoadObject::DeferredLoadObject(std::shared_ptr<PropertyListObjects> table, std::uint32_t objectId,
                                       int objectDepth, std::size_t madeIn)
    : owner(std::move(table)), id(objectId), depth(objectDepth), parent(madeIn) {}

Base::Variant DeferredLoadObject::Placeholder(std::shared_ptr<PropertyListObjects> table, std::uint32_t id, int depth,
                                              std::size_t madeIn) {
    return Base::ToVariant(std::make_shared<DeferredLoadObject>(std::move(table), id, depth, madeIn));
}

DeferredLoadObject* DeferredLoadObject::In(const Base::Variant& value) {
    return value.AsObject().As<DeferredLoadObject>();
}

Base::Variant DeferredLoadObject::Realize() {
    try {
        // None doubles as "not decoded yet", so an object that decodes to none, or fails to, is
        // tried again at the next call.
        if (actualObject.IsNone())
            actualObject = PropertyListLoader::Realize(*this);
        return actualObject;
    } catch (const Base::Error&) {
        return {};
    }
}

Base::Variant DeferredLoadDictionary::Wrap(Base::Dictionary entries) {
    return Base::ToVariant(std::make_shared<DeferredLoadDictionary>(std::move(entries)));
}

DeferredLoadDictionary* DeferredLoadDictionary::In(const Base::Variant& value) {
    return value.AsObject().As<DeferredLoadDictionary>();
}

// A missing key gives an empty optional, whereas a damaged value gives a filled one that holds
// none.
std::optional<Base::Variant> DeferredLoadDictionary::TryGetValue(std::string_view key) {
    Base::Variant* stored = wrapped.Find(key);
    return stored ? std::optional(Realized(*stored)) : std::nullopt;
}

bool DeferredLoadDictionary::Contains(std::string_view key, const Base::Variant& value) const {
    const Base::Variant* stored = wrapped.Find(key);
    return stored && *stored == value;
}

std::vector<std::string> DeferredLoadDictionary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : wrapped)
        keys.push_back(key);
    return keys;
}

Base::List DeferredLoadDictionary::Values() const {
    Base::List values;
    for (const auto& [key, value] : wrapped)
        values.push_back(value);
    return values;
}

// Overwrites the entry itself, so later lookups skip the loader. A failure is stored as none as
// well, and this entry does not try again.
const Base::Variant& DeferredLoadDictionary::Realized(Base::Variant& stored) {
    if (DeferredLoadObject* placeholder = DeferredLoadObject::In(stored))
        stored = placeholder->Realize();
    return stored;
}

}  // namespace Zarel::Util
