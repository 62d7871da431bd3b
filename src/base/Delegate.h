#pragma once

#include "base/Ref.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Base {

namespace Detail {

/// What a delegate knows of its callee whatever the signature.
class Callee {
public:
    virtual ~Callee();

    /// Whether both are the same method of the same object, or the same function.
    virtual bool SameAs(const Callee& other) const = 0;
    bool Expired() const { return TargetLifetime && TargetLifetime->expired(); }

    std::optional<Lifetime> TargetLifetime;
};

bool SameCallee(const Callee* left, const Callee* right);
[[noreturn]] void RaiseEmptyDelegate();

template <class Target, class Method>
struct BoundMethod {
    Target* Object;
    Method Function;

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return (Object->*Function)(std::forward<Args>(args)...);
    }
    bool operator==(const BoundMethod&) const = default;
};

template <class Function>
inline constexpr bool HasIdentity = std::is_pointer_v<Function>;
template <class Target, class Method>
inline constexpr bool HasIdentity<BoundMethod<Target, Method>> = true;

}  // namespace Detail

template <class Signature>
class Delegate;

/// A callback that can be compared, and that knows when its target is gone.
///
///     Delegate<void(int)> method{this, &Table::Deal};          // equal to any other made from the same two
///     Delegate<void(int)> guarded{this, [this](int) { ... }};  // equal to its own copies
///     Delegate<void(int)> plain = [](int) { ... };
///
/// Once a `Trackable` target is gone the delegate reads as false, and calling it does nothing (or raises `NullError`
/// if it owes a result). The callee stays alive for the call even if it overwrites the delegate.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function>
        requires(!std::is_same_v<Function, Delegate> && std::is_invocable_r_v<Result, Function&, Args...>)
    Delegate(Function function) : callee(static_cast<Detail::Callee*>(new Holder<Function>(std::move(function)))) {}

    template <class Target, class Function>
    Delegate(Target* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>)
            *this = Detail::BoundMethod<Target, Function>{target, function};
        else
            *this = std::move(function);
        if (const Trackable* trackable = AsTrackable(target))
            callee->TargetLifetime = trackable->GetLifetime();
    }

    explicit operator bool() const { return callee && !callee->Expired(); }
    bool operator==(const Delegate& other) const { return Detail::SameCallee(callee.get(), other.callee.get()); }

    /// Raises `NullError` if the delegate was never set.
    Result operator()(Args... args) const {
        if constexpr (std::is_void_v<Result>)
            if (callee && callee->Expired())
                return;
        if (!*this)
            Detail::RaiseEmptyDelegate();
        const auto held = callee;
        return static_cast<Callable&>(*held).Call(std::forward<Args>(args)...);
    }

private:
    struct Callable : Detail::Callee {
        virtual Result Call(Args... args) = 0;
    };

    template <class Function>
    struct Holder final : Callable {
        explicit Holder(Function function) : function(std::move(function)) {}

        Result Call(Args... args) override { return static_cast<Result>(function(std::forward<Args>(args)...)); }

        bool SameAs([[maybe_unused]] const Detail::Callee& other) const override {
            if constexpr (Detail::HasIdentity<Function>)
                return typeid(other) == typeid(Holder) && static_cast<const Holder&>(other).function == function;
            else
                return false;
        }

        Function function;
    };

    std::shared_ptr<Detail::Callee> callee;
};

/// The commonest delegate.
using Action = Delegate<void()>;

}  // namespace Base
