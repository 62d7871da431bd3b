#pragma once

#include "base/reflection/Converters.h"

#include <functional>
#include <utility>

namespace Base {

struct Access {
    template <class T>
    static T* New() {
        return new T();
    }
};

namespace Detail {

/// A class is passed on by reference, so that the method sees the caller's own object; the rest is converted.
template <class Parameter>
decltype(auto) ArgumentFrom(const Variant& argument) {
    using Plain = std::remove_cvref_t<Parameter>;
    if constexpr (ObjectValue<Plain>)
        return *static_cast<Plain*>(argument.AsObject().Require(TypeOf<Plain>()));
    else if constexpr (std::same_as<Plain, std::string_view>)
        return argument.To<std::string>();
    else
        return argument.To<Plain>();
}

template <class Function>
struct MethodTraits;

template <class Class, class Returned, class... Parameters, bool NoExcept>
struct MethodTraits<Returned (Class::*)(Parameters...) noexcept(NoExcept)> {
    using Result = Returned;

    static std::vector<LazyType> ParameterTypes() { return {&TypeOf<Parameters>...}; }

    template <class Function>
    static Variant Call(Class& object, Function function, [[maybe_unused]] std::span<const Variant> arguments) {
        return [&]<std::size_t... Index>(std::index_sequence<Index...>) -> Variant {
            if constexpr (std::is_void_v<Result>) {
                (object.*function)(ArgumentFrom<Parameters>(arguments[Index])...);
                return {};
            } else {
                return ToVariant((object.*function)(ArgumentFrom<Parameters>(arguments[Index])...));
            }
        }(std::index_sequence_for<Parameters...>());
    }
};

template <class Class, class Returned, class... Parameters, bool NoExcept>
struct MethodTraits<Returned (Class::*)(Parameters...) const noexcept(NoExcept)>
    : MethodTraits<Returned (Class::*)(Parameters...)> {};

/// The part of `TypeBuilder` that is the same for every type.
class UntypedBuilder {
protected:
    explicit UntypedBuilder(Type& type) : type(type) {}

    void AddMember(std::string_view name, LazyType valueType, bool isProperty, decltype(Member::Getter) getter);
    void AddMethod(std::string_view name, Audience visibleTo, LazyType resultType, std::vector<LazyType> parameters,
                   decltype(Method::Invoker) invoker);
    void AddMarker(std::any marker);

    Type& type;
    Audience audience = Audience::Nobody;
};

}  // namespace Detail

/// What a type describes itself with, once, for every consumer:
///
///     void Slider::Describe(Base::TypeBuilder<Slider>& type) {
///         type.Extends<Control>().Constructible(Audience::Templates).Message("OnClick", &Slider::OnClick);
///         type.For(Audience::Templates | Audience::Console)
///             .Field("Thumb", &Slider::Thumb)
///             .Property("Value", &Slider::Value, &Slider::SetValue).Mark(Base::ValueRange{0, 1});
///     }
///
/// An enumeration, or a class that is not ours, has a free `Describe` function declared beside it.
template <class T>
class TypeBuilder : Detail::UntypedBuilder {
public:
    explicit TypeBuilder(Type& described) : UntypedBuilder(described) {}

    /// Replaces the name taken from the C++ type.
    TypeBuilder& Named(std::string_view name) {
        type.Name = name;
        return *this;
    }

    /// Declares base classes and interfaces.
    template <class... Bases>
    TypeBuilder& Extends() {
        (type.Bases.push_back({&TypeOf<Bases>(), &UpcastTo<Bases>}), ...);
        return *this;
    }

    /// Lets the audience make objects with the default constructor.
    TypeBuilder& Constructible(Audience by) {
        type.ConstructibleBy = by;
        type.MakeShared = []() -> std::shared_ptr<void> { return std::shared_ptr<T>(Access::New<T>()); };
        type.MakeUnowned = []() -> void* { return Access::New<T>(); };
        return *this;
    }

    /// Says who may see the fields, properties and methods that follow.
    TypeBuilder& For(Audience visibleTo) {
        audience = visibleTo;
        return *this;
    }

    template <class Value, class Class>
    TypeBuilder& Field(std::string_view name, Value Class::*field) {
        AddMember(name, &TypeOf<Value>, false, [field](void* object) { return ToVariant(Self(object).*field); });
        if constexpr (std::is_move_assignable_v<Value> && Detail::FromVariant<Value>)
            type.Members.back().Setter = [field](void* object, const Variant& value) {
                Self(object).*field = value.To<Value>();
            };
        return *this;
    }

    /// A read-only property. The getter is anything that can be called on a `T&`.
    template <class Getter>
    TypeBuilder& Property(std::string_view name, Getter getter) {
        AddMember(name, &TypeOf<std::invoke_result_t<Getter, T&>>, true,
                  [getter](void* object) { return ToVariant(std::invoke(getter, Self(object))); });
        return *this;
    }

    /// The setter takes a value of the getter's type.
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter) {
        Property(name, getter);
        type.Members.back().Setter = [setter](void* object, const Variant& value) {
            std::invoke(setter, Self(object), Detail::ArgumentFrom<std::invoke_result_t<Getter, T&>>(value));
        };
        return *this;
    }

    template <class Function>
    TypeBuilder& Method(std::string_view name, Function function) {
        return MethodFor(audience, name, function);
    }

    /// A method that answers the named message.
    template <class Function>
    TypeBuilder& Message(std::string_view name, Function handler) {
        return MethodFor(Audience::Messages, name, handler);
    }

    /// Marks the latest field or property, or the type itself before the first.
    template <class Marker>
    TypeBuilder& Mark(Marker marker) {
        AddMarker(std::move(marker));
        return *this;
    }

    TypeBuilder& Enumerator(std::string_view name, std::same_as<T> auto value) {
        type.Enumerators.push_back({std::string(name), static_cast<std::int64_t>(value)});
        return *this;
    }

    /// Names the values 0, 1, 2 and so on.
    TypeBuilder& Enumerators(std::initializer_list<std::string_view> names) {
        for (std::int64_t number = 0; const std::string_view name : names)
            type.Enumerators.push_back({std::string(name), number++});
        return *this;
    }

private:
    static T& Self(void* object) { return *static_cast<T*>(object); }

    template <class BaseClass>
    static void* UpcastTo(void* object) {
        return static_cast<BaseClass*>(&Self(object));
    }

    template <class Function>
    TypeBuilder& MethodFor(Audience visibleTo, std::string_view name, Function function) {
        using Traits = Detail::MethodTraits<Function>;
        AddMethod(name, visibleTo, &TypeOf<typename Traits::Result>, Traits::ParameterTypes(),
                  [function](void* object, std::span<const Variant> arguments) {
                      return Traits::Call(Self(object), function, arguments);
                  });
        return *this;
    }
};

}  // namespace Base
