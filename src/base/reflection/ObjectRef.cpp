#include "base/reflection/ObjectRef.h"

#include "base/Errors.h"
#include "base/reflection/Type.h"

namespace Base {

ObjectRef::ObjectRef(void* address, const Type& type, std::shared_ptr<void> owner, std::optional<Lifetime> watched)
    : address(address), type(&type), owner(std::move(owner)), watched(std::move(watched)) {}

const Type& ObjectRef::GetType() const {
    if (!type)
        throw NullError("An empty object reference has no type");
    return *type;
}

void* ObjectRef::As(const Type& wanted) const {
    return *this ? type->Upcast(address, wanted) : nullptr;
}

void* ObjectRef::Require(const Type& wanted) const {
    if (!*this)
        throw NullError("The " + wanted.Name + " is absent or has been destroyed");
    if (void* object = As(wanted))
        return object;
    throw CastError("A " + type->Name + " is not a " + wanted.Name);
}

std::optional<Lifetime> ObjectRef::GetLifetime() const {
    if (!watched && owner)
        return owner;
    return watched;
}

}  // namespace Base
