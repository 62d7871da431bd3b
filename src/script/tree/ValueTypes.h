#pragma once

#include "base/Reflection.h"

#include <optional>
#include <string>

// The language's view of reflected types, and its conversions between them.
namespace Zarel::Util::VKX::ExpressionTree {

/// What a formula sees of a declared type: the class behind a pointer, the value in an optional, anything for void.
const Base::Type& ValueTypeOf(const Base::Type& declared);

/// Truth values count.
bool IsNumeric(const Base::Type& type);

/// Whether every value of `from` is also one of `type`.
bool Accepts(const Base::Type& type, const Base::Type& from);

/// What stands in for a value that could not be had: NaN for a double, otherwise zero, empty or none.
Base::Variant GetDefaultValue(const Base::Type& type);

/// The conversion of casts. Plain values convert into each other; an object converts only to its own exact class.
std::optional<Base::Variant> ChangeType(const Base::Variant& value, const Base::Type& type);

/// The value if it is of that type already. Raises `CastError` otherwise.
Base::Variant CastDirectly(Base::Variant value, const Base::Type& type);

/// As `ChangeType`, but an object also passes as any of its bases. Raises `CastError`.
Base::Variant ConvertForMember(Base::Variant value, const Base::Type& type);

/// A value that is known to suit a node's T, as that T.
template <class T>
T Unbox(const Base::Variant& value) {
    return value.IsNone() ? T() : value.To<T>();
}

}  // namespace Zarel::Util::VKX::ExpressionTree
