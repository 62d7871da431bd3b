/*
 * Converts a tree of variants into a JSON tree. ValueOf picks the JSON type from the variant's
 * kind and calls ObjectOf or ArrayOf for containers, which call it back for each element. Deeper
 * guards every step into a nested container and throws an ArgumentError past the limit.
 */
#include "foundation/json/JsonExtensions.h"

#include "base/Errors.h"
#include "base/Limits.h"

namespace Zarel::Util::JsonExtensions {
namespace {

JSONValue ValueOf(const Base::Variant& value, int depth);

int Deeper(int depth) {
    // With `depth` containers around it, a new one is allowed only below the limit, the same bound
    // that the parser keeps.
    if (depth >= Base::MaxNestingDepth)
        throw Base::ArgumentError("The tree is nested too deeply to be written as JSON.");
    return depth + 1;
}

JSONObject ObjectOf(const Base::Dictionary& dictionary, int depth) {
    JSONObject object;
    for (const auto& [key, value] : dictionary)
        object.Add(key, ValueOf(value, depth));
    return object;
}

template <class Elements>
JSONArray ArrayOf(const Elements& elements, int depth) {
    JSONArray array;
    for (const auto& element : elements)
        array.Add(ValueOf(element, depth));
    return array;
}

/// `depth` counts the containers around the value.
JSONValue ValueOf(const Base::Variant& value, int depth) {
    using Kind = Base::Variant::Kind;
    switch (value.GetKind()) {
    case Kind::None: return {};
    case Kind::Bool: return value.To<bool>();
    // Kept apart from the other integers, since values above 9223372036854775807 do not fit the
    // signed type used below.
    case Kind::UInt64: return value.To<std::uint64_t>();
    case Kind::Float:
    case Kind::Double: return value.To<double>();
    // Bytes are written as an array with one element per byte.
    case Kind::Bytes: return ArrayOf(*value.AsBytes(), Deeper(depth));
    case Kind::List: return ArrayOf(*value.AsList(), Deeper(depth));
    case Kind::Dictionary: return ObjectOf(*value.AsDictionary(), Deeper(depth));
    default: return value.IsInteger() ? JSONValue(value.To<std::int64_t>()) : JSONValue(value.ToString());
    }
}

}  // namespace

JSONObject DictionaryToJSON(const Base::Dictionary& dict) {
    // Starts at 1 to count the dictionary itself; ObjectToJSON starts at 0 because nothing
    // surrounds its value yet.
    return ObjectOf(dict, 1);
}

JSONArray ListToJSON(const Base::List& list) {
    return ArrayOf(list, 1);
}

JSONValue ObjectToJSON(const Base::Variant& object) {
    return ValueOf(object, 0);
}

std::string ToJson(const Base::Dictionary& dict) {
    return DictionaryToJSON(dict).ToString();
}

std::string ToJson(const Base::List& list) {
    return ListToJSON(list).ToString();
}

}  // namespace Zarel::Util::JsonExtensions
