#include "foundation/StringUtil.h"

#include "base/text/Text.h"

namespace Zarel::Util::StringUtil {

std::string SafeToString(const Base::Variant& value) {
    return value.IsNone() ? "null" : value.ToString();
}

std::string ToStringInvariant(const Base::Variant& value) {
    return value.IsNumber() || value.AsDate() ? value.ToString("G") : SafeToString(value);
}

bool StartsWithVowel(std::string_view value) {
    return Base::ToLowerAscii(value.substr(0, 1)).find_first_of("aeiou") == 0;
}

}  // namespace Zarel::Util::StringUtil
