#pragma once

#include "base/Bytes.h"
#include "base/OrderedMap.h"
#include "base/reflection/ObjectRef.h"
#include "base/time/DateTime.h"

#include <bit>
#include <concepts>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Base {

class Variant;

using List = std::vector<Variant>;
using Dictionary = OrderedMap<std::string, Variant>;
using ListPtr = std::shared_ptr<List>;
using DictionaryPtr = std::shared_ptr<Dictionary>;

/// A value of a reflected enumeration.
struct EnumValue {
    const Type* EnumType;
    std::int64_t Number;

    bool operator==(const EnumValue&) const = default;
};

/// How values of T enter and leave a `Variant`: `ToVariant(const T&)` and `TryFrom(const Variant&)`. This header
/// covers the types that a variant holds directly; base/Reflection.h adds enumerations, containers and objects.
template <class T>
struct Converter;

/// One dynamic value. Copies share their list, dictionary, bytes or object.
class Variant {
public:
    // clang-format off
    enum class Kind : std::uint8_t {
        None, Bool, Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double,
        Text, Bytes, Date, Enum, List, Dictionary, Object,
    };
    // clang-format on

    template <class Number>
        requires std::is_arithmetic_v<Number>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<Number, bool>)
            return Kind::Bool;
        else if constexpr (std::is_floating_point_v<Number>)
            return std::is_same_v<Number, float> ? Kind::Float : Kind::Double;
        else
            return Kind(int(Kind::Int8) + 2 * std::countr_zero(sizeof(Number)) + std::is_unsigned_v<Number>);
    }

    Variant() noexcept;
    Variant(std::nullptr_t) noexcept : Variant() {}

    template <class Number>
        requires std::is_arithmetic_v<Number>
    Variant(Number number) : Variant(KindOf<Number>(), static_cast<Widened<Number>>(number)) {}

    Variant(std::string text);
    Variant(std::string_view text);
    Variant(const char* text);
    Variant(Base::Bytes bytes);
    Variant(DateTime date);
    Variant(EnumValue value);
    Variant(Base::List list);
    Variant(Base::Dictionary dictionary);

    /// A null pointer or an empty reference gives none.
    Variant(ListPtr list);
    Variant(DictionaryPtr dictionary);
    Variant(ObjectRef object);

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    Kind GetKind() const { return kind; }
    bool IsNone() const { return kind == Kind::None; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInteger() const { return kind >= Kind::Int8 && kind <= Kind::UInt64; }
    bool IsReal() const { return kind == Kind::Float || kind == Kind::Double; }
    bool IsNumber() const { return IsInteger() || IsReal(); }
    bool IsText() const { return kind == Kind::Text; }

    /// What is held if it is of that kind, otherwise null. Nothing is converted.
    const std::string* AsText() const;
    const Base::Bytes* AsBytes() const;
    const DateTime* AsDate() const;
    const EnumValue* AsEnum() const;
    ListPtr AsList() const;
    DictionaryPtr AsDictionary() const;
    ObjectRef AsObject() const;

    /// The checked conversion. Truth values, numbers, texts and enumerations convert into each other: a real rounds
    /// to an integer with halves to even, a text must parse as a whole, and nothing converts out of range. Every other
    /// kind converts only to itself, and none only to what can be null.
    template <class T>
    std::optional<T> TryTo() const {
        return Converter<T>::TryFrom(*this);
    }

    /// As `TryTo`, raising `CastError`.
    template <class T>
    T To() const {
        if (std::optional<T> converted = TryTo<T>())
            return std::move(*converted);
        RaiseCastError(typeid(T));
    }

    /// `TryTo` for a kind that is only known at run time.
    std::optional<Variant> ConvertedTo(Kind wanted) const;

    /// The type of what is held; for none, the type of `Variant` itself.
    const Type& GetType() const;

    /// The value as logs show it; empty for none. `format` applies to numbers and dates.
    std::string ToString(std::string_view format = {}) const;

    /// The same kind and the same value. Lists, dictionaries and objects are equal only to themselves; NaN equals NaN.
    bool operator==(const Variant& other) const;
    std::size_t Hash() const;

private:
    template <class>
    friend struct Converter;

    template <class Number>
    using Widened = std::conditional_t<std::is_floating_point_v<Number>, double,
                                       std::conditional_t<std::is_signed_v<Number>, std::int64_t, std::uint64_t>>;

    Variant(Kind kind, std::int64_t number);
    Variant(Kind kind, std::uint64_t number);
    Variant(Kind kind, double number);

    /// Defined for every truth, integer and real type of <cstdint>.
    template <class Number>
    std::optional<Number> TryToNumber() const;
    std::optional<std::string> TryToText() const;
    [[noreturn]] void RaiseCastError(const std::type_info& wanted) const;

    std::variant<std::uint64_t, std::int64_t, double, std::string, std::shared_ptr<const Base::Bytes>, DateTime,
                 EnumValue, ListPtr, DictionaryPtr, std::shared_ptr<const ObjectRef>>
        value;
    Kind kind = Kind::None;
};

std::string_view KindName(Variant::Kind kind);
std::ostream& operator<<(std::ostream& stream, const Variant& value);

/// The types that a variant holds directly.
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::same_as<T, Variant> || std::same_as<T, std::string> ||
                     std::same_as<T, Bytes> || std::same_as<T, DateTime> || std::same_as<T, List> ||
                     std::same_as<T, Dictionary> || std::same_as<T, ListPtr> || std::same_as<T, DictionaryPtr>;

template <PlainValue T>
struct Converter<T> {
    static Variant ToVariant(const T& value) { return value; }

    static std::optional<T> TryFrom(const Variant& from) {
        if constexpr (std::is_arithmetic_v<T>)
            return from.TryToNumber<T>();
        else if constexpr (std::same_as<T, std::string>)
            return from.TryToText();
        else if constexpr (std::same_as<T, Bytes>)
            return CopyOf(from.AsBytes());
        else if constexpr (std::same_as<T, DateTime>)
            return CopyOf(from.AsDate());
        else if constexpr (std::same_as<T, List>)
            return CopyOf(from.AsList());
        else if constexpr (std::same_as<T, Dictionary>)
            return CopyOf(from.AsDictionary());
        else if constexpr (std::same_as<T, ListPtr>)
            return Nullable(from, from.AsList());
        else if constexpr (std::same_as<T, DictionaryPtr>)
            return Nullable(from, from.AsDictionary());
        else
            return from;
    }

private:
    static std::optional<T> CopyOf(const auto& held) { return held ? std::optional<T>(*held) : std::nullopt; }

    static std::optional<T> Nullable(const Variant& from, const T& held) {
        return held || from.IsNone() ? std::optional<T>(held) : std::nullopt;
    }
};

}  // namespace Base

template <>
struct std::hash<Base::Variant> {
    std::size_t operator()(const Base::Variant& value) const { return value.Hash(); }
};
