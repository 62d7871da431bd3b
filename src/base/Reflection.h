/*
 * Builds the run-time description of a C++ type by sorting the type into a category at compile
 * time. `TypeOf` strips references and `const`, then keeps one static `Type` for the plain type,
 * with `DescribeType` as the function that fills it. Wrappers such as lists and pointers store
 * functions that lead to their element and key types. Classes and enums go on to
 * `DescribeOwnType`, which runs their own `Describe`.
 */
#pragma once

// Everything needed to describe a type or to read a description. Headers make do with base/reflection/Forward.h.

#include "base/reflection/TypeBuilder.h"
#include "base/reflection/TypeRegistry.h"

namespace Base {

namespace Detail {

void DescribeScalar(Type& type, Variant::Kind kind);
void DescribeWrapper(Type& type, Type::Category sort, LazyType element, LazyType key = nullptr);

/// A class that inherits its `Describe` has nothing to add: it extends the class that has one.
template <class T, class Described>
void RunDescribe(TypeBuilder<T>& builder, void (*describe)(TypeBuilder<Described>&)) {
    // If only a base `Widget` defines `Describe`, then `&Button::Describe` takes a builder of
    // `Widget`, so `Described` is deduced as `Widget` and differs from T.
    if constexpr (std::same_as<T, Described>)
        describe(builder);
    else
        builder.template Extends<Described>();
}

// A member `Describe` goes before a free one, which is found through the type's own namespace and
// is the only way for an enum.
template <class T>
void DescribeOwnType(Type& type) {
    static_assert(sizeof(T) > 0, "Include the header that defines this class");
    TypeBuilder<T> builder(type);
    if constexpr (Describable<T>)
        RunDescribe(builder, &T::Describe);
    else if constexpr (requires { Describe(builder); })
        Describe(builder);

    if constexpr (requires(const T& object) { std::string(object.ToString()); })
        type.Print = [](const void* object) { return std::string(static_cast<const T*>(object)->ToString()); };
    // For a polymorphic class `typeid` looks at the object itself, so a pointer to a base still
    // yields the class it was made as.
    if constexpr (std::is_polymorphic_v<T>)
        type.DynamicInfo = [](const void* object) -> auto& { return typeid(*static_cast<const T*>(object)); };
}

template <class T>
void DescribeType(Type& type) {
    using enum Type::Category;
    // The first match wins, so types named outright, such as `std::string`, are settled before the
    // general tests for optionals, maps and lists.
    if constexpr (std::is_void_v<T>) {
        type.Sort = Void;
    } else if constexpr (std::same_as<T, Variant>) {
        type.Sort = Any;
        type.Nullable = true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        DescribeScalar(type, Variant::KindOf<T>());
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, Bytes> || std::same_as<T, DateTime>) {
        DescribeScalar(type, Variant(T()).GetKind());
    } else if constexpr (std::same_as<T, Base::List> || std::same_as<T, ListPtr>) {
        DescribeWrapper(type, List, &TypeOf<Variant>);
        // Has to follow `DescribeWrapper`, which sets `Nullable` to false for a list or map.
        type.Nullable = std::same_as<T, ListPtr>;
    } else if constexpr (std::same_as<T, Dictionary> || std::same_as<T, DictionaryPtr>) {
        DescribeWrapper(type, Map, &TypeOf<Variant>, &TypeOf<std::string>);
        type.Nullable = std::same_as<T, DictionaryPtr>;
    } else if constexpr (OptionalValue<T>) {
        DescribeWrapper(type, Optional, &TypeOf<typename T::value_type>);
    } else if constexpr (MapValue<T>) {
        DescribeWrapper(type, Map, &TypeOf<typename T::mapped_type>, &TypeOf<typename T::key_type>);
    } else if constexpr (ListValue<T>) {
        DescribeWrapper(type, List, &TypeOf<typename T::value_type>);
        if constexpr (FixedList<T>)
            type.FixedLength = std::tuple_size_v<T>;
    } else if constexpr (PointerValue<T>) {
        DescribeWrapper(type, Pointer, &TypeOf<Pointee<T>>);
        type.Owning = IsInstanceOf<T, std::shared_ptr> || IsInstanceOf<T, std::unique_ptr>;
    } else {
        if constexpr (std::is_enum_v<T>) {
            type.Sort = Enum;
            type.ScalarKind = Variant::KindOf<std::underlying_type_t<T>>();
        }
        DescribeOwnType<T>(type);
    }
}

}  // namespace Detail

/// The description of T, made on first use. References and `const` make no difference.
template <class T>
const Type& TypeOf() {
    if constexpr (!std::same_as<T, std::remove_cvref_t<T>>) {
        return TypeOf<std::remove_cvref_t<T>>();
    } else if constexpr (std::same_as<T, std::string_view>) {
        return TypeOf<std::string>();
    } else {
        // The language initialises this static once, even when several threads ask together.
        static const Type type(typeid(T), &Detail::DescribeType<T>);
        return type;
    }
}

template <class Owner>
std::unique_ptr<Owner> Type::CreateUnique(Audience asker) const {
    // The unique pointer deletes through `Owner*`, though the object may be of a derived class.
    static_assert(std::has_virtual_destructor_v<Owner>);
    return std::unique_ptr<Owner>(static_cast<Owner*>(CreateAs(TypeOf<Owner>(), asker)));
}

}  // namespace Base
