/*
 * Decides which values suit a reflected type and converts those that do not. Plain types, the
 * scalars and enums, convert into each other, whereas objects and containers pass only by their
 * type. CastDirectly merely checks, ChangeType converts or gives nothing, and ConvertForMember
 * tries the check first and the conversion second.
 */
#include "script/tree/ValueTypes.h"

#include <limits>

namespace Zarel::Util::VKX::ExpressionTree {
namespace {

using Category = Base::Type::Category;
using Kind = Base::Variant::Kind;

bool IsPlain(const Base::Type& type) {
    return type.Sort == Category::Scalar || type.Sort == Category::Enum;
}

// Numbers, truth values and enums cannot be none; text and everything that is not plain can.
bool AdmitsNone(const Base::Type& type) {
    return !IsPlain(type) || type.ScalarKind == Kind::Text;
}

// A list therefore also passes for a map type and the other way round, and element types are not
// compared.
bool IsInstance(const Base::Variant& value, const Base::Type& type) {
    if (value.IsNone())
        return AdmitsNone(type);
    // A variant does not remember which container it was made from.
    if (type.Sort == Category::List || type.Sort == Category::Map)
        return value.AsList() || value.AsDictionary();
    return Accepts(type, value.GetType());
}

[[noreturn]] void RaiseCannotConvert(const Base::Variant& value, const Base::Type& type) {
    throw Base::CastError("Cannot convert " + (value.IsNone() ? "none" : value.GetType().Name) + " to " + type.Name);
}

}  // namespace

const Base::Type& ValueTypeOf(const Base::Type& declared) {
    switch (declared.Sort) {
    // Recurses, so an optional pointer to a class comes out as the class.
    case Category::Pointer:
    case Category::Optional: return ValueTypeOf(declared.Element());
    case Category::Void: return Base::TypeOf<Base::Variant>();
    default: return declared;
    }
}

bool IsNumeric(const Base::Type& type) {
    // Relies on the order of Kind: whatever is declared between Bool and Double counts as numeric.
    return type.Sort == Category::Scalar && type.ScalarKind >= Kind::Bool && type.ScalarKind <= Kind::Double;
}

bool Accepts(const Base::Type& type, const Base::Type& from) {
    return type.Sort == Category::Any ? from.Sort != Category::Void : from.IsA(type);
}

Base::Variant GetDefaultValue(const Base::Type& type) {
    // Only double itself gets NaN; other numeric types take their own default.
    if (type == Base::TypeOf<double>())
        return std::numeric_limits<double>::quiet_NaN();
    return IsPlain(type) ? type.DefaultValue(Base::Audience::Nobody) : Base::Variant();
}

std::optional<Base::Variant> ChangeType(const Base::Variant& value, const Base::Type& type) {
    // None becomes the default of a text type and stays none for a class. For a double there is no
    // result, rather than NaN.
    if (value.IsNone())
        return AdmitsNone(type) ? std::optional(GetDefaultValue(type)) : std::nullopt;
    if (value.GetType() == type)
        return value;
    if (!IsPlain(value.GetType()))
        return std::nullopt;

    switch (type.Sort) {
    case Category::Any: return value;
    case Category::Scalar: return value.ConvertedTo(type.ScalarKind);
    case Category::Enum: return type.ToEnum(value);
    default: return std::nullopt;
    }
}

Base::Variant CastDirectly(Base::Variant value, const Base::Type& type) {
    if (!IsInstance(value, type))
        RaiseCannotConvert(value, type);
    return value;
}

Base::Variant ConvertForMember(Base::Variant value, const Base::Type& type) {
    // None skips this shortcut although it may pass as an instance, so that ChangeType can turn it
    // into the type's default.
    if (!value.IsNone() && IsInstance(value, type))
        return value;
    if (std::optional<Base::Variant> converted = ChangeType(value, type))
        return std::move(*converted);
    RaiseCannotConvert(value, type);
}

}  // namespace Zarel::Util::VKX::ExpressionTree
