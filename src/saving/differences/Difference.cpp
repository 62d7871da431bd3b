/*
 * Turns two states of a value, list or dictionary into records of what changed, each with a dotted
 * path and both values as text. The collectors pair entries by index or key and pass every pair,
 * equal or not, to an adder. The default adder records a pair that differs, while a caller's own
 * can go deeper into the entries. An entry without a partner is paired with none, which marks it
 * as added or removed.
 */
#include "saving/differences/Difference.h"

#include "base/text/Format.h"
#include "foundation/StringUtil.h"
#include "saving/serializer/ReflectionUtils.h"

#include <algorithm>
#include <utility>

namespace Zarel::Saving {
namespace {

std::string TextOf(const Base::Variant& value, const Difference::TextForm& toString) {
    return toString ? toString(value) : Util::StringUtil::SafeToString(value);
}

/// The result refers to `toString`.
Difference::DifferenceAdder PlainAdder(const Difference::TextForm& toString) {
    // The reference is enough because a collector uses the adder only during its own call, while
    // its toString parameter is alive.
    return [&toString](auto& differences, auto prefix, auto name, const auto& earlier, const auto& newer) {
        Difference::AddNewIfDifferent(differences, prefix, name, earlier, newer, toString);
    };
}

std::string InBraces(const auto& entries, const auto& entryText) {
    std::string text = "{";
    // The separator starts out empty, and each exchange returns the old one while setting ", ".
    // The first entry thus gets none in front, and an empty collection gives "{}".
    for (std::string_view separator; const auto& entry : entries)
        text.append(std::exchange(separator, ", ")).append(entryText(entry));
    return text + "}";
}

}  // namespace

// The dot is left out for an empty prefix: "" and "A" give "A", while "A" and "0" give "A.0".
std::string Difference::AppendPath(std::string_view prefix, std::string_view name) {
    return std::string(prefix).append(prefix.empty() ? "" : ".").append(name);
}

void Difference::AddNewIfDifferent(std::vector<Difference>& differences, std::string_view prefix, std::string_view name,
                                   const Base::Variant& earlier, const Base::Variant& newer, const TextForm& toString) {
    // The values are compared, not their texts, so two different values that read the same are
    // still recorded.
    if (earlier != newer)
        differences.push_back({AppendPath(prefix, name), TextOf(earlier, toString), TextOf(newer, toString),
                               !earlier.IsNone(), !newer.IsNone()});
}

void Difference::CollectEnumerableDifferences(std::vector<Difference>& differences, std::string_view listPrefix,
                                              const Base::Variant& earlier, const Base::Variant& newer,
                                              const TextForm& toString, DifferenceAdder adder) {
    if (earlier.IsNone() || newer.IsNone()) {
        // The list's own path goes in as the name with an empty prefix, so it is recorded
        // unchanged. If both sides are none they are equal, and nothing is added.
        AddNewIfDifferent(differences, {}, listPrefix, earlier, newer,
                          [&](const Base::Variant& list) { return EnumerableToString(list, toString); });
        return;
    }
    // A caller's own adder replaces the plain one entirely, so toString then serves only for the
    // case of a missing list above.
    if (!adder)
        adder = PlainAdder(toString);

    const Base::ListPtr before = ReflectionUtils::ElementsOf(earlier);
    const Base::ListPtr after = ReflectionUtils::ElementsOf(newer);
    const Base::Variant none;
    // Runs to the end of the longer list. Elements are matched by position alone, so putting a in
    // front of [b] gives two differences: index 0 changes from b to a, and index 1 gains b.
    for (std::size_t index = 0; index < std::max(before->size(), after->size()); ++index)
        adder(differences, listPrefix, std::to_string(index), index < before->size() ? (*before)[index] : none,
              index < after->size() ? (*after)[index] : none);
}

void Difference::CollectDictionaryDifferences(std::vector<Difference>& differences, std::string_view dictionaryPrefix,
                                              const Base::Variant& earlier, const Base::Variant& newer,
                                              const TextForm& keyToString, const TextForm& valueToString,
                                              DifferenceAdder adder) {
    if (earlier.IsNone() || newer.IsNone()) {
        AddNewIfDifferent(differences, {}, dictionaryPrefix, earlier, newer, [&](const Base::Variant& dictionary) {
            return DictionaryToString(dictionary, keyToString, valueToString);
        });
        return;
    }
    if (!adder)
        adder = PlainAdder(valueToString);

    const auto before = ReflectionUtils::EntriesOf(earlier);
    const auto after = ReflectionUtils::EntriesOf(newer);
    const Base::Variant none;
    for (const auto& [key, value] : after) {
        // A key that is new is passed with none as its earlier value, just like a key that was
        // stored with none.
        const Base::Variant* previous = before.Find(key);
        adder(differences, dictionaryPrefix, TextOf(key, keyToString), previous ? *previous : none, value);
    }
    // Keys found on both sides were handled above, so only removed ones remain. From {a=1, b=2} to
    // {b=3, c=4}, the first loop reports b and c, and this one reports a.
    for (const auto& [key, value] : before)
        if (!after.Contains(key))
            adder(differences, dictionaryPrefix, TextOf(key, keyToString), value, none);
}

std::string Difference::EnumerableToString(const Base::Variant& list, const TextForm& toString) {
    if (list.IsNone())
        return "null";
    return InBraces(*ReflectionUtils::ElementsOf(list),
                    [&](const Base::Variant& element) { return TextOf(element, toString); });
}

std::string Difference::DictionaryToString(const Base::Variant& dictionary, const TextForm& keyToString,
                                           const TextForm& valueToString) {
    if (dictionary.IsNone())
        return "null";
    return InBraces(ReflectionUtils::EntriesOf(dictionary), [&](const auto& entry) {
        return TextOf(entry.first, keyToString) + "=" + TextOf(entry.second, valueToString);
    });
}

// The two flags are not part of this text, so an absent value and the text "null" can look alike
// here.
std::string Difference::ToString() const {
    return Base::Format("[Difference: Path={0}; OriginalValue={1}, NewValue={2}]", Path, OriginalValue, NewValue);
}

}  // namespace Zarel::Saving
