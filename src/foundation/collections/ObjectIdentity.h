#pragma once

#include "base/Ref.h"
#include "base/TypeName.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Zarel::Util {

/// Stands for one object of any class, or for none, without keeping it alive. It converts from `this`, a `Ref` or a
/// `shared_ptr`, and all three give the same identity. It notices the end of an object that is `Trackable` or owned by
/// a `shared_ptr`; any other object counts as living for ever.
class ObjectIdentity {
public:
    ObjectIdentity() = default;
    ObjectIdentity(std::nullptr_t) {}

    template <class T>
        requires std::is_class_v<T>
    ObjectIdentity(T* target) {
        if (!target)
            return;
        object = const_cast<std::remove_const_t<T>*>(target);
        traits = &TraitsOf<std::remove_const_t<T>>;
        key = target;
        if constexpr (std::is_polymorphic_v<T>)
            key = dynamic_cast<const void*>(target);
        if (const Base::Trackable* trackable = Base::AsTrackable(target)) {
            // Unlike the whole object's address, this one is the same in constructors and destructors.
            key = trackable;
            lifetime = trackable->GetLifetime();
            watch = Watch::Tracked;
        }
        if constexpr (requires { target->weak_from_this(); })
            WatchOwner(target->weak_from_this());
    }

    template <class T>
    ObjectIdentity(const std::shared_ptr<T>& shared) : ObjectIdentity(shared.get()) {
        WatchOwner(shared);
    }

    template <class T>
    ObjectIdentity(const Base::Ref<T>& target) : ObjectIdentity(target.Get()) {
        if (watch == Watch::Nothing)
            WatchOwner(target.GetLifetime());
    }

    /// Stands for a class itself, which never ends: the observer behind its static functions.
    template <class T>
    static ObjectIdentity OfClass() {
        ObjectIdentity identity(&typeid(T));
        identity.watch = Watch::Permanent;
        return identity;
    }

    /// Whether there is an object and it still exists.
    explicit operator bool() const { return key && !Expired(); }
    bool Expired() const { return (watch == Watch::Tracked || watch == Watch::Owned) && lifetime.expired(); }

    /// False if the object could end unnoticed.
    bool Watched() const { return watch != Watch::Nothing; }

    /// Keeps an object that a `shared_ptr` owns alive for as long as the result is held; null for any other.
    std::shared_ptr<const void> Pin() const { return watch == Watch::Owned ? lifetime.lock() : nullptr; }

    /// The object as the class it was given as, or as a base of that; null for any other class, and once it is gone.
    template <class T>
    T* As() const {
        if (!*this)
            return nullptr;
        if (traits->Class() == typeid(T))
            return static_cast<T*>(object);
        // A handler is the one thing in the language that converts a pointer of a forgotten type to its bases.
        try {
            traits->ThrowPointer(object);
        } catch (T* base) {
            return base;
        } catch (void*) {
        }
        return nullptr;
    }

    /// Fit for hashing. A later object may have the key of one that is gone.
    const void* Key() const { return key; }

    /// An object that is gone equals none.
    bool operator==(const ObjectIdentity& other) const {
        return (*this ? key : nullptr) == (other ? other.key : nullptr);
    }

    /// The object's own text or else its class's name; empty for none and "(gone)" for one that has ended.
    std::string ToString() const { return Expired() ? "(gone)" : key ? traits->Print(object) : ""; }

private:
    enum class Watch { Nothing, Permanent, Tracked, Owned };

    struct Traits {
        const std::type_info& (*Class)();
        void (*ThrowPointer)(void* object);
        std::string (*Print)(void* object);
    };

    template <class T>
    static std::string TextOf(void* address) {
        const T& target = *static_cast<T*>(address);
        if constexpr (requires { std::string(target.ToString()); })
            return std::string(target.ToString());
        else
            return Base::TypeName(typeid(target));
    }

    template <class T>
    static constexpr Traits TraitsOf{[]() -> const std::type_info& { return typeid(T); },
                                     [](void* address) { throw static_cast<T*>(address); }, &TextOf<T>};

    void WatchOwner(Base::Lifetime owner) {
        if (key && !owner.expired()) {
            lifetime = std::move(owner);
            watch = Watch::Owned;
        }
    }

    const void* key = nullptr;
    void* object = nullptr;
    const Traits* traits = nullptr;
    Base::Lifetime lifetime;
    Watch watch = Watch::Nothing;
};

}  // namespace Zarel::Util
