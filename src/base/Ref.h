#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace Base {

/// Expires when the object it was taken from is gone.
using Lifetime = std::weak_ptr<const void>;

/// The base of objects that others may point at without owning them: a `Ref` to one reads as empty once it is gone,
/// and a `Delegate` bound to one is no longer called. A copy is a new object with a lifetime of its own.
class Trackable {
public:
    Lifetime GetLifetime() const { return alive; }

protected:
    Trackable();
    Trackable(const Trackable&);
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable();

    /// Lets go of all references now, ahead of the destructor.
    void Expire() { alive.reset(); }

private:
    std::shared_ptr<const void> alive;
};

/// The object as a `Trackable`, also when it is known only by an interface; null if it is none.
template <class T>
const Trackable* AsTrackable(const T* object) {
    static_assert(sizeof(T) > 0, "Include the header that defines the object's class");
    if constexpr (std::derived_from<T, Trackable>)
        return object;
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const Trackable*>(object);
    else
        return nullptr;
}

namespace Detail {
[[noreturn]] void RaiseEmptyRef(const std::type_info& refType);
Lifetime LifetimeOf(const Trackable* object, const std::type_info& type);
}  // namespace Detail

/// A checked pointer that owns nothing. It reads as empty once its object is gone, and raises `NullError` when
/// dereferenced then. The object is either `Trackable` or owned by a `shared_ptr`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : object(object), lifetime(object ? Detail::LifetimeOf(AsTrackable(object), typeid(T)) : Lifetime()) {}
    Ref(T& object) : Ref(&object) {}
    Ref(T* object, Lifetime lifetime) : object(object), lifetime(std::move(lifetime)) {}

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : Ref(other.Get(), other.GetLifetime()) {}

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const std::shared_ptr<Derived>& shared) : Ref(shared.get(), shared) {}

    /// The object, or null.
    T* Get() const { return lifetime.expired() ? nullptr : object; }
    const Lifetime& GetLifetime() const { return lifetime; }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const {
        if (T* alive = Get())
            return *alive;
        Detail::RaiseEmptyRef(typeid(Ref));
    }

    /// The same object as another of its classes; empty if it is not one.
    template <class Other>
    Ref<Other> As() const {
        return {dynamic_cast<Other*>(Get()), lifetime};
    }

    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Get(); }

private:
    T* object = nullptr;
    Lifetime lifetime;
};

}  // namespace Base
