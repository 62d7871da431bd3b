/*
 * Holds one value whose type is known at run time, and converts, prints, compares and hashes it.
 * Two fields must agree: `value` stores the content, with numbers widened to 64-bit integers or
 * `double`, and `kind` remembers the exact type. `WithTypeOf` leads from a kind back to a C++
 * type, so that `ConvertedTo`, `GetType` and `ToString` need one template body in place of a case
 * for each kind. Large contents sit behind shared pointers, which copies of a variant share.
 */
#include "base/Variant.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "base/TypeName.h"
#include "base/text/Numbers.h"

#include <array>
#include <cmath>
#include <limits>
#include <ostream>

namespace Base {
namespace {

using Kind = Variant::Kind;
using BytesPtr = std::shared_ptr<const Bytes>;
using ObjectPtr = std::shared_ptr<const ObjectRef>;

/// Calls `visit` with a tag of the C++ type behind a plain kind, and with that of `Variant` for the other kinds.
template <class Visitor>
decltype(auto) WithTypeOf(Kind kind, Visitor visit) {
    // The visitor is compiled for each of these types, whatever the kind at run time, and has to
    // return the same type for all of them.
    switch (kind) {
    case Kind::Bool: return visit(std::type_identity<bool>());
    case Kind::Int8: return visit(std::type_identity<std::int8_t>());
    case Kind::UInt8: return visit(std::type_identity<std::uint8_t>());
    case Kind::Int16: return visit(std::type_identity<std::int16_t>());
    case Kind::UInt16: return visit(std::type_identity<std::uint16_t>());
    case Kind::Int32: return visit(std::type_identity<std::int32_t>());
    case Kind::UInt32: return visit(std::type_identity<std::uint32_t>());
    case Kind::Int64: return visit(std::type_identity<std::int64_t>());
    case Kind::UInt64: return visit(std::type_identity<std::uint64_t>());
    case Kind::Float: return visit(std::type_identity<float>());
    case Kind::Double: return visit(std::type_identity<double>());
    case Kind::Text: return visit(std::type_identity<std::string>());
    case Kind::Bytes: return visit(std::type_identity<Bytes>());
    case Kind::Date: return visit(std::type_identity<DateTime>());
    case Kind::List: return visit(std::type_identity<ListPtr>());
    case Kind::Dictionary: return visit(std::type_identity<DictionaryPtr>());
    // None, Enum and Object arrive here, as the kind alone does not tell their C++ type.
    default: return visit(std::type_identity<Variant>());
    }
}

// Empty if an integer does not fit: 300 gives no `std::int8_t`, and -1 no unsigned number. As a
// `bool` everything but zero is true, NaN included. A floating-point target accepts any number, at
// the cost of digits it cannot hold.
template <class To, class From>
std::optional<To> ConvertNumber(From number) {
    if constexpr (std::is_same_v<To, bool>)
        return number != 0;
    else if constexpr (std::is_floating_point_v<To>)
        return static_cast<To>(number);
    else if constexpr (std::is_floating_point_v<From>)
        return TryRound<To>(number);
    else
        return std::in_range<To>(number) ? std::optional(static_cast<To>(number)) : std::nullopt;
}

}  // namespace

Variant::Variant() noexcept = default;
Variant::Variant(Kind kind, std::int64_t number) : value(number), kind(kind) {}
Variant::Variant(Kind kind, std::uint64_t number) : value(number), kind(kind) {}
Variant::Variant(Kind kind, double number) : value(number), kind(kind) {}
Variant::Variant(std::string text) : value(std::move(text)), kind(Kind::Text) {}
Variant::Variant(std::string_view text) : Variant(std::string(text)) {}
Variant::Variant(const char* text) : Variant(std::string(text)) {}
// The bytes are const behind the pointer, so variants that share them cannot change them for each
// other.
Variant::Variant(Bytes bytes) : value(std::make_shared<const Bytes>(std::move(bytes))), kind(Kind::Bytes) {}
Variant::Variant(DateTime date) : value(date), kind(Kind::Date) {}
Variant::Variant(EnumValue enumValue) : value(enumValue), kind(Kind::Enum) {}
Variant::Variant(List list) : Variant(std::make_shared<List>(std::move(list))) {}
Variant::Variant(Dictionary dictionary) : Variant(std::make_shared<Dictionary>(std::move(dictionary))) {}

// A null pointer gives the same variant as the default constructor, not a `List` without a list.
// The next two constructors follow the same rule.
Variant::Variant(ListPtr list) {
    if (list) {
        value = std::move(list);
        kind = Kind::List;
    }
}

Variant::Variant(DictionaryPtr dictionary) {
    if (dictionary) {
        value = std::move(dictionary);
        kind = Kind::Dictionary;
    }
}

Variant::Variant(ObjectRef object) {
    if (object) {
        value = std::make_shared<const ObjectRef>(std::move(object));
        kind = Kind::Object;
    }
}

Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant::~Variant() = default;

// The copy is complete before the old value is let go, so a copy that throws leaves this variant
// as it was.
Variant& Variant::operator=(const Variant& other) {
    return *this = Variant(other);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    // `other` may live inside the list or dictionary that this variant is about to let go of.
    Variant taken(std::move(other));
    value = std::move(taken.value);
    kind = taken.kind;
    return *this;
}

const std::string* Variant::AsText() const {
    return std::get_if<std::string>(&value);
}

const Bytes* Variant::AsBytes() const {
    return kind == Kind::Bytes ? std::get<BytesPtr>(value).get() : nullptr;
}

const DateTime* Variant::AsDate() const {
    return std::get_if<DateTime>(&value);
}

const EnumValue* Variant::AsEnum() const {
    return std::get_if<EnumValue>(&value);
}

ListPtr Variant::AsList() const {
    return kind == Kind::List ? std::get<ListPtr>(value) : nullptr;
}

DictionaryPtr Variant::AsDictionary() const {
    return kind == Kind::Dictionary ? std::get<DictionaryPtr>(value) : nullptr;
}

ObjectRef Variant::AsObject() const {
    return kind == Kind::Object ? *std::get<ObjectPtr>(value) : ObjectRef();
}

// Goes by the stored alternative and not by `kind`, so an Int8 and an Int64 take the same path.
// Text is parsed; dates, bytes, lists, dictionaries and objects give nothing.
template <class Number>
std::optional<Number> Variant::TryToNumber() const {
    if (IsNone())
        return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return ConvertNumber<Number>(*number);
    if (const auto* number = std::get_if<std::uint64_t>(&value))
        return ConvertNumber<Number>(*number);
    if (const auto* number = std::get_if<double>(&value))
        return ConvertNumber<Number>(*number);
    if (const EnumValue* enumValue = AsEnum())
        return ConvertNumber<Number>(enumValue->Number);
    if (const std::string* text = AsText())
        return TryParse<Number>(*text);
    return std::nullopt;
}

// The template's body is visible in this file alone, so each number type that callers use must be
// instantiated here, or linking fails.
template std::optional<bool> Variant::TryToNumber() const;
template std::optional<std::int8_t> Variant::TryToNumber() const;
template std::optional<std::uint8_t> Variant::TryToNumber() const;
template std::optional<std::int16_t> Variant::TryToNumber() const;
template std::optional<std::uint16_t> Variant::TryToNumber() const;
template std::optional<std::int32_t> Variant::TryToNumber() const;
template std::optional<std::uint32_t> Variant::TryToNumber() const;
template std::optional<std::int64_t> Variant::TryToNumber() const;
template std::optional<std::uint64_t> Variant::TryToNumber() const;
template std::optional<float> Variant::TryToNumber() const;
template std::optional<double> Variant::TryToNumber() const;

std::optional<std::string> Variant::TryToText() const {
    // A date, list or object gives nothing here, although `ToString` has an answer for it.
    if (IsText() || IsBool() || IsNumber() || kind == Kind::Enum)
        return ToString();
    return std::nullopt;
}

std::optional<Variant> Variant::ConvertedTo(Kind wanted) const {
    // Also the way for an Enum or Object to stay what it is, since `WithTypeOf` has no type of its
    // own for them.
    if (wanted == kind)
        return *this;
    const Variant converted = WithTypeOf(wanted, [this]<class T>(std::type_identity<T>) {
        std::optional<T> result = TryTo<T>();
        return result ? Variant(std::move(*result)) : Variant();
    });
    // A failed conversion shows as None: an Int32 of 300 wanted as Int8 ends as `Variant()`. The
    // comparison of kinds also stops a result from the shared `Variant` tag that is not of the
    // wanted kind.
    if (converted.kind != wanted || converted.IsNone())
        return std::nullopt;
    return converted;
}

void Variant::RaiseCastError(const std::type_info& wanted) const {
    const Type* described = Type::Of(wanted);
    // None is named apart because `GetType` would report it as the type of `Variant`.
    const std::string held = IsNone() ? "none" : GetType().Name;
    throw CastError("Cannot convert " + held + " to " + (described ? described->Name : TypeName(wanted)));
}

const Type& Variant::GetType() const {
    if (const EnumValue* enumValue = AsEnum())
        return *enumValue->EnumType;
    if (kind == Kind::Object)
        return std::get<ObjectPtr>(value)->GetType();
    // The written return type is needed: without it the lambda would return a `Type` by value, and
    // the reference would dangle.
    return WithTypeOf(kind, []<class T>(std::type_identity<T>) -> const Type& { return TypeOf<T>(); });
}

// `format` matters to dates and numbers only. Bool has its own case because it counts as
// arithmetic and would otherwise be formatted as a number. Bytes, lists and dictionaries print
// just the name of their kind.
std::string Variant::ToString(std::string_view format) const {
    switch (kind) {
    case Kind::None: return {};
    case Kind::Text: return *AsText();
    case Kind::Bool: return To<bool>() ? "True" : "False";
    case Kind::Date: return AsDate()->ToString(format);
    case Kind::Enum: return GetType().EnumText(AsEnum()->Number);
    case Kind::Object: return GetType().TextOf(AsObject());
    default:
        return WithTypeOf(kind, [&]<class T>(std::type_identity<T>) {
            if constexpr (std::is_arithmetic_v<T>)
                return FormatNumber(To<T>(), format);
            else
                return std::string(KindName(kind));
        });
    }
}

// Kinds must match first, so an Int32 of 5 differs from an Int64 of 5.
bool Variant::operator==(const Variant& other) const {
    if (kind != other.kind)
        return false;
    // Comparing `value` would compare the addresses of the shared blocks, not the bytes in them.
    if (kind == Kind::Bytes)
        return *AsBytes() == *other.AsBytes();
    // Each variant made from an `ObjectRef` boxes it anew, so the references are compared and not
    // their boxes.
    if (kind == Kind::Object)
        return AsObject() == other.AsObject();
    // NaN equals NaN here, unlike in C++, so that a NaN used as a key can be found again.
    if (IsReal() && std::isnan(std::get<double>(value)))
        return std::isnan(std::get<double>(other.value));
    // Lists and dictionaries are equal only if they are the same instance; their elements are not
    // compared.
    return value == other.value;
}

// Must agree with `operator==`: equal variants need equal hashes. The kind is left out, so an
// Int32 and an Int64 of 5 collide, which costs a comparison but no correctness.
std::size_t Variant::Hash() const {
    const auto hash = []<class T>(const T& held) { return std::hash<T>()(held); };
    return std::visit(
        [&]<class T>(const T& held) {
            // NaN has many bit patterns that all compare equal above, so they are reduced to one
            // before hashing.
            if constexpr (std::is_same_v<T, double>)
                return hash(std::isnan(held) ? std::numeric_limits<double>::quiet_NaN() : held);
            else if constexpr (std::is_same_v<T, BytesPtr>)
                return hash(Base::AsText(*held));
            else if constexpr (std::is_same_v<T, DateTime>)
                return hash(held.Ticks());
            else if constexpr (std::is_same_v<T, EnumValue>)
                return hash(held.Number);
            else if constexpr (std::is_same_v<T, ObjectPtr>)
                return hash(held->Address());
            else
                return hash(held);
        },
        value);
}

std::string_view KindName(Kind kind) {
    // Indexed by the number of the kind, so the names must keep the order of the enumerators. A
    // number past the end makes `at` throw `std::out_of_range`.
    static constexpr std::array Names = {"None",   "Bool",  "Int8",   "UInt8",      "Int16",  "UInt16", "Int32",
                                         "UInt32", "Int64", "UInt64", "Float",      "Double", "Text",   "Bytes",
                                         "Date",   "Enum",  "List",   "Dictionary", "Object"};
    return Names.at(static_cast<std::size_t>(kind));
}

// Shows the kind beside the text, so a Text of 5 prints as `Text(5)`; a list prints as
// `List(List)`.
std::ostream& operator<<(std::ostream& stream, const Variant& value) {
    return stream << KindName(value.GetKind()) << '(' << value.ToString() << ')';
}

}  // namespace Base
