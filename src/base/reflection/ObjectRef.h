#pragma once

#include "base/Ref.h"
#include "base/reflection/Forward.h"

#include <memory>
#include <optional>

namespace Base {

/// A reflected object together with its type. It shares ownership of the object, or watches its lifetime, or merely
/// borrows it, according to what it was made from. Its templates are defined in base/Reflection.h.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(void* address, const Type& type, std::shared_ptr<void> owner = {}, std::optional<Lifetime> watched = {});

    /// Refers to the object as the most derived class that has been described. A `Trackable` object is watched.
    template <class T>
    static ObjectRef To(T& object, std::shared_ptr<const void> owner = {}, std::optional<Lifetime> watched = {});

    /// The object, or null if there is none or it is gone.
    void* Address() const { return watched && watched->expired() ? nullptr : address; }
    explicit operator bool() const { return Address() != nullptr; }

    /// Raises `NullError` for a reference that was never set.
    const Type& GetType() const;

    /// The object as its own class or one of its described bases; otherwise null.
    void* As(const Type& wanted) const;
    template <class T>
    T* As() const;

    /// As `As`, raising `NullError` or `CastError`.
    void* Require(const Type& wanted) const;

    /// Null unless this reference shares ownership.
    const std::shared_ptr<void>& Owner() const { return owner; }

    /// What ends when the object does; none if it is only borrowed.
    std::optional<Lifetime> GetLifetime() const;

    bool operator==(const ObjectRef& other) const { return address == other.address && type == other.type; }

private:
    void* address = nullptr;
    const Type* type = nullptr;
    std::shared_ptr<void> owner;
    std::optional<Lifetime> watched;
};

}  // namespace Base
