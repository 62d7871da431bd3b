/*
 * Chooses at compile time how a C++ value becomes a Variant and how it is read back. The concepts
 * sort types into optionals, lists, maps, pointers and objects, and Converter is specialised for
 * these and for enumerations. Containers convert their elements one by one through Base::ToVariant
 * and TryTo, and one element that does not fit fails the whole conversion. Pointers and objects
 * meet in ObjectRef::To, which joins an address to its Type and to whatever owns or watches the
 * object.
 */
#pragma once

#include "base/reflection/Type.h"

#include <array>
#include <memory>
#include <optional>

// How enumerations, containers, pointers and objects enter and leave a Variant.
namespace Base {

template <class T>
const Type& TypeOf();

namespace Detail {

template <class T, template <class...> class Template>
inline constexpr bool IsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept Describable = requires { &T::Describe; };

template <class T>
concept OptionalValue = IsInstanceOf<T, std::optional>;

template <class T>
concept MapValue = !PlainValue<T> && !Describable<T> && requires { typename T::mapped_type; };

template <class T>
concept FixedList = requires { std::tuple_size<T>::value; };

// The exclusions keep the concepts apart, since a type that matched two Converter specialisations
// would not compile. A map also has begin and value_type, and a class with Describe stays an
// object even if it can be iterated.
template <class T>
concept ListValue = !PlainValue<T> && !Describable<T> && !MapValue<T> && requires(T list) {
    typename T::value_type;
    list.begin();
    requires FixedList<T> || requires { list.insert(list.end(), std::declval<typename T::value_type>()); };
};

template <class T>
concept PointerValue =
    !PlainValue<T> && (std::is_pointer_v<T> || IsInstanceOf<T, Ref> || IsInstanceOf<T, std::shared_ptr> ||
                       IsInstanceOf<T, std::weak_ptr> || IsInstanceOf<T, std::unique_ptr>);

// What is left over once the other kinds are taken out. A string_view has no insert, so it is no
// list and would land here if it were not named.
template <class T>
concept ObjectValue = std::is_class_v<T> && !PlainValue<T> && !OptionalValue<T> && !MapValue<T> && !ListValue<T> &&
                      !PointerValue<T> && !std::same_as<T, std::string_view>;

/// A class with no identity: a variant holds a copy of it.
template <class T>
concept Structure =
    ObjectValue<T> && !std::is_polymorphic_v<T> && !std::derived_from<T, Trackable> && std::is_copy_constructible_v<T>;

template <class Pointer>
using Pointee = typename std::pointer_traits<Pointer>::element_type;

// Lets a container offer TryFrom only if its elements do: a vector of unique_ptr can enter a
// Variant but not be read back.
template <class T>
concept FromVariant = requires(const Variant& from) { Converter<T>::TryFrom(from); };

}  // namespace Detail

/// Any value as a variant. Pointers keep their kind of ownership, structures and temporaries are copied, and other
/// objects are referred to.
template <class T>
Variant ToVariant(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    // The order of the branches matters. What already converts to a Variant goes first; a
    // temporary object is then moved into shared storage, because a reference to it would dangle.
    if constexpr (std::is_convertible_v<T, Variant>)
        return std::forward<T>(value);
    else if constexpr (Detail::ObjectValue<Plain> && !std::is_lvalue_reference_v<T>)
        return ToVariant(std::make_shared<Plain>(std::forward<T>(value)));
    else
        return Converter<Plain>::ToVariant(value);
}

template <class T>
    requires std::is_enum_v<T>
struct Converter<T> {
    static Variant ToVariant(T value) { return EnumValue{&TypeOf<T>(), static_cast<std::int64_t>(value)}; }

    static std::optional<T> TryFrom(const Variant& from) {
        const std::optional<EnumValue> value = TypeOf<T>().ToEnum(from);
        return value ? std::optional(static_cast<T>(value->Number)) : std::nullopt;
    }
};

template <Detail::OptionalValue T>
struct Converter<T> {
    static Variant ToVariant(const T& value) { return value ? Base::ToVariant(*value) : Variant(); }

    static std::optional<T> TryFrom(const Variant& from) {
        // The outer optional tells whether the conversion worked and the inner one is the value,
        // so none succeeds and yields an empty T.
        if (from.IsNone())
            return std::make_optional<T>();
        T value = from.TryTo<typename T::value_type>();
        return value ? std::make_optional<T>(std::move(value)) : std::nullopt;
    }
};

template <Detail::ListValue T>
struct Converter<T> {
    using Element = typename T::value_type;

    static Variant ToVariant(const T& elements) {
        List list;
        list.reserve(elements.size());
        for (const auto& element : elements)
            list.push_back(Base::ToVariant(element));
        return list;
    }

    static std::optional<T> TryFrom(const Variant& from)
        requires Detail::FromVariant<Element>
    {
        const ListPtr list = from.AsList();
        T elements{};
        if (!list || (Detail::FixedList<T> && list->size() != elements.size()))
            return std::nullopt;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::optional<Element> element = (*list)[i].TryTo<Element>();
            if (!element)
                return std::nullopt;
            // A fixed list, whose length was compared above, is filled by index. Others insert at
            // the end, which also suits a set, where equal elements merge.
            if constexpr (Detail::FixedList<T>)
                elements[i] = std::move(*element);
            else
                elements.insert(elements.end(), std::move(*element));
        }
        return elements;
    }
};

template <Detail::MapValue T>
struct Converter<T> {
    using Key = typename T::key_type;
    using Element = typename T::mapped_type;

    static Variant ToVariant(const T& map) {
        // String keys give a Dictionary. Other keys give a list of pairs, so a map from 1 to "a"
        // becomes [[1, "a"]].
        std::conditional_t<std::same_as<Key, std::string>, Dictionary, List> entries;
        for (const auto& [key, element] : map) {
            if constexpr (std::same_as<Key, std::string>)
                entries.Set(key, Base::ToVariant(element));
            else
                entries.push_back(List{Base::ToVariant(key), Base::ToVariant(element)});
        }
        return entries;
    }

    // Both forms are accepted whatever the key type, since Store converts a dictionary's keys as
    // well.
    static std::optional<T> TryFrom(const Variant& from)
        requires Detail::FromVariant<Element>
    {
        T map;
        if (const DictionaryPtr dictionary = from.AsDictionary()) {
            for (const auto& [key, element] : *dictionary)
                if (!Store(map, key, element))
                    return std::nullopt;
            return map;
        }
        if (const ListPtr entries = from.AsList()) {
            for (const Variant& entry : *entries)
                if (const ListPtr pair = entry.AsList();
                    !pair || pair->size() != 2 || !Store(map, (*pair)[0], (*pair)[1]))
                    return std::nullopt;
            return map;
        }
        return std::nullopt;
    }

private:
    static bool Store(T& map, const Variant& keyValue, const Variant& elementValue) {
        const std::optional<Key> key = keyValue.TryTo<Key>();
        std::optional<Element> element = elementValue.TryTo<Element>();
        // A key that comes twice, or two that convert to the same Key, keeps the last element.
        if (key && element)
            map[*key] = std::move(*element);
        return key && element;
    }
};

template <Detail::PointerValue T>
struct Converter<T> {
    using Object = Detail::Pointee<T>;

    // A weak pointer is locked first, so a live object enters with shared ownership and an expired
    // one as an empty reference. A raw pointer or unique_ptr passes no owner: the variant does not
    // keep its object alive.
    static Variant ToVariant(const T& pointer) {
        if constexpr (Detail::IsInstanceOf<T, std::weak_ptr>)
            return Base::ToVariant(pointer.lock());
        else if constexpr (Detail::IsInstanceOf<T, std::shared_ptr>)
            return pointer ? ObjectRef::To(*pointer, pointer) : ObjectRef();
        else if constexpr (Detail::IsInstanceOf<T, Ref>)
            return pointer ? ObjectRef::To(*pointer, nullptr, pointer.GetLifetime()) : ObjectRef();
        else
            return pointer ? ObjectRef::To(*pointer) : ObjectRef();
    }

    // A unique_ptr is left out, as a variant has no sole ownership to give away.
    static std::optional<T> TryFrom(const Variant& from)
        requires(!Detail::IsInstanceOf<T, std::unique_ptr>)
    {
        const ObjectRef held = from.AsObject();
        // None and an empty object reference read as a null pointer; a value of another kind, such
        // as a number, is a failure.
        if (!held)
            return from.IsNone() || from.GetKind() == Variant::Kind::Object ? std::make_optional<T>() : std::nullopt;
        Object* object = held.As<Object>();
        if (!object)
            return std::nullopt;

        // The target needs what its kind of pointer relies on: nothing for a raw pointer, a
        // lifetime for a Ref, an owner for a shared or weak one. The shared_ptr built from the
        // owner shares its count while pointing at `object`.
        if constexpr (std::is_pointer_v<T>)
            return object;
        else if constexpr (Detail::IsInstanceOf<T, Ref>)
            return held.GetLifetime() ? std::make_optional<T>(object, *held.GetLifetime()) : std::nullopt;
        else
            return held.Owner() ? std::make_optional<T>(std::shared_ptr<Object>(held.Owner(), object)) : std::nullopt;
    }
};

template <Detail::ObjectValue T>
struct Converter<T> {
    static Variant ToVariant(const T& object) {
        if constexpr (Detail::Structure<T>) {
            // The copy is both the object referred to and its own owner, so later changes to the
            // original do not show in the variant.
            const std::shared_ptr<void> copy = std::make_shared<T>(object);
            return ObjectRef(copy.get(), TypeOf<T>(), copy);
        } else {
            return ObjectRef::To(object);
        }
    }

    static std::optional<T> TryFrom(const Variant& from)
        requires std::is_copy_constructible_v<T>
    {
        const T* object = from.AsObject().As<T>();
        return object ? std::optional<T>(*object) : std::nullopt;
    }
};

template <class T>
ObjectRef ObjectRef::To(T& object, std::shared_ptr<const void> owner, std::optional<Lifetime> watched) {
    // The reference does not record constness, so a const object can be reached through it as a
    // mutable one.
    auto* address = const_cast<std::remove_const_t<T>*>(std::addressof(object));
    // A trackable object is watched even if the caller passed no lifetime, which lets a Ref be
    // read back from a plain pointer.
    if (const Trackable* trackable = AsTrackable(address); trackable && !watched)
        watched = trackable->GetLifetime();

    const Type& known = TypeOf<T>();
    // The address and the type must agree. If a base lies 16 bytes into its derived object,
    // dynamic_cast to void* steps back those 16 bytes to match `actual`. When the dynamic type is
    // not known to Type::Of, the static type stays with the unadjusted address.
    if constexpr (std::is_polymorphic_v<T>)
        if (const Type* actual = Type::Of(typeid(object)); actual && actual->IsA(known))
            return {dynamic_cast<void*>(address), *actual, std::const_pointer_cast<void>(owner), std::move(watched)};
    return {address, known, std::const_pointer_cast<void>(owner), std::move(watched)};
}

template <class T>
T* ObjectRef::As() const {
    // The cast from an untyped pointer holds because the type asked for is that of T itself.
    return static_cast<T*>(As(TypeOf<T>()));
}

}  // namespace Base
