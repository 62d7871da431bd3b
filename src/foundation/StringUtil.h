#pragma once

#include "base/Variant.h"

#include <string>
#include <string_view>

namespace Zarel::Util::StringUtil {

/// The value's text, and "null" for none.
std::string SafeToString(const Base::Variant& value);

/// The same with numbers and dates in their general format.
std::string ToStringInvariant(const Base::Variant& value);

/// Whether it begins with a, e, i, o or u, in either case.
bool StartsWithVowel(std::string_view value);

}  // namespace Zarel::Util::StringUtil
