/*
 * Lists and parses the values of enumerations described at run time by Base::Type. The public
 * functions all go through EnumeratorsOf, which raises an ArgumentError for a type that isn't an
 * enumeration.
 */
#include "foundation/EnumUtil.h"

#include "base/Errors.h"
#include "base/text/Text.h"

#include <algorithm>

namespace Zarel::Util::EnumUtil {
namespace {

using Enumerator = Base::Type::Enumerator;

const std::vector<Enumerator>& EnumeratorsOf(const Base::Type& type) {
    if (type.Sort != Base::Type::Category::Enum)
        throw Base::ArgumentError(type.Name + " is not an enumeration");
    return type.Enumerators;
}

std::vector<Enumerator> Sorted(const Base::Type& type, bool signedOrder) {
    std::vector<Enumerator> members = EnumeratorsOf(type);
    std::ranges::stable_sort(members, {}, [signedOrder](const Enumerator& member) {
        // Unsigned order puts negative numbers after the others, as their bit patterns would sort:
        // -1, 0, 5 becomes 0, 5, -1. The stable sort keeps members with equal numbers in the order
        // the type lists them.
        return std::pair(!signedOrder && member.Number < 0, member.Number);
    });
    return members;
}

}  // namespace

std::vector<Base::EnumValue> GetValues(const Base::Type& type, bool signedOrder) {
    // Each value points to `type`, which must therefore outlive it.
    std::vector<Base::EnumValue> values;
    for (const Enumerator& member : Sorted(type, signedOrder))
        values.push_back({&type, member.Number});
    return values;
}

std::vector<std::string> GetNames(const Base::Type& type, bool signedOrder) {
    std::vector<std::string> names;
    for (const Enumerator& member : Sorted(type, signedOrder))
        names.push_back(member.Name);
    return names;
}

std::optional<Base::EnumValue> TryParse(const Base::Type& type, std::string_view value, bool ignoreCase) {
    const std::vector<Enumerator>& members = EnumeratorsOf(type);
    // Text that converts to the underlying number is taken as one before any names are tried.
    if (const auto number = Base::Variant(value).ConvertedTo(type.ScalarKind))
        return type.ToEnum(*number);

    Base::EnumValue combined{&type, 0};
    for (const std::string& piece : Base::Split(value, ',')) {
        const std::string_view name = Base::Trim(piece);
        const auto found = std::ranges::find_if(members, [&](const Enumerator& member) {
            return ignoreCase ? Base::EqualsIgnoreCase(member.Name, name) : member.Name == name;
        });
        if (found == members.end())
            return std::nullopt;
        // Names combine as flags: with Read = 1 and Write = 2, "Read, Write" gives 3. One unknown
        // name rejects the whole text.
        combined.Number |= found->Number;
    }
    return combined;
}

}  // namespace Zarel::Util::EnumUtil
