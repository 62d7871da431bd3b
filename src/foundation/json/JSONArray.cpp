/*
 * Parses, edits, joins, merges and exports a JSON array. Parsing borrows the object parser, and
 * merging hands each pair of elements to `JSONObject::MergedValue`, which comes back here for
 * nested arrays.
 */
#include "foundation/json/JSONArray.h"

#include "base/Errors.h"
#include "foundation/json/JSONLogger.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONPrinter.h"

#include <fmt/core.h>

namespace Zarel::Util {

std::optional<JSONArray> JSONArray::Parse(std::string_view jsonString) {
    // The parser's result is an object, so the array travels as a member: `[1,2]` becomes `{
    // "array" :[1,2]}`.
    auto wrapper = JSONObject::Parse(fmt::format(R"({{ "array" :{}}})", jsonString));
    JSONArray* array = wrapper ? wrapper->GetValue("array")->Array() : nullptr;
    return array ? std::optional(std::move(*array)) : std::nullopt;
}

void JSONArray::Remove(int index) {
    if (const auto problem = RangeProblem(index))
        JSONLogger::Error(*problem);
    else
        values.erase(values.begin() + index);
}

// The left side is a copy, so `a + a` inserts from a different vector than the one that grows.
JSONArray operator+(JSONArray lhs, const JSONArray& rhs) {
    lhs.values.insert(lhs.values.end(), rhs.begin(), rhs.end());
    return lhs;
}

std::optional<JSONArray> JSONArray::MergedArray(const JSONArray& other) const {
    JSONArray merged = *this;
    // Goes by position: [1,2,3] with [9] gives [9,2,3], and [1] with [5,6] gives [5,6], the 6
    // being appended because this array has no partner for it.
    for (int index = 0; index < other.Length(); ++index) {
        if (index >= Length())
            merged.Add(other[index]);
        else if (auto value = JSONObject::MergedValue(merged[index], other[index]))
            merged[index] = std::move(*value);
        else
            return std::nullopt;
    }
    return merged;
}

std::string JSONArray::ToString(bool prettyPrint, int indent) const {
    return JSONPrinter::Print(*this, prettyPrint, indent);
}

Base::ListPtr JSONArray::ToList() const {
    auto list = std::make_shared<Base::List>();
    list->reserve(values.size());
    for (const JSONValue& value : values)
        list->push_back(value.ToObject());
    return list;
}

std::optional<std::string> JSONArray::RangeProblem(int index) const {
    if (index >= 0 && index < Length())
        return std::nullopt;
    return fmt::format("index out of range: {} (Expected 0 <= index < {})", index, Length());
}

// The throwing counterpart of the check in `Remove`; both take their message from `RangeProblem`.
std::size_t JSONArray::Checked(int index) const {
    if (const auto problem = RangeProblem(index))
        throw Base::RangeError(*problem);
    return static_cast<std::size_t>(index);
}

}  // namespace Zarel::Util
