/*
 * Gives each trackable object a shared token whose weak references expire with it, and raises the
 * errors of `Ref`.
 */
#include "base/Ref.h"

#include "base/Errors.h"
#include "base/TypeName.h"

namespace Base {

// Only the token's ownership count matters; its value is never read.
Trackable::Trackable() : alive(std::make_shared<bool>()) {}

Trackable::Trackable(const Trackable&) : Trackable() {}

Trackable::~Trackable() = default;

void Detail::RaiseEmptyRef(const std::type_info& refType) {
    throw NullError(ShortTypeName(refType) + " was never set, or its object has been destroyed");
}

Lifetime Detail::LifetimeOf(const Trackable* object, const std::type_info& type) {
    if (!object)
        throw ArgumentError("This " + TypeName(type) + " cannot be referred to weakly; derive it from Trackable");
    return object->GetLifetime();
}

}  // namespace Base
