#pragma once

#include "base/Variant.h"
#include "foundation/json/JSONValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Util {

class JSONArray {
public:
    /// None for malformed text, which is logged, and for any other value than an array.
    static std::optional<JSONArray> Parse(std::string_view jsonString);

    int Length() const { return static_cast<int>(values.size()); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    /// An index outside the array raises RangeError.
    const JSONValue& operator[](int index) const { return values[Checked(index)]; }
    JSONValue& operator[](int index) { return values[Checked(index)]; }

    void Add(JSONValue value) { values.push_back(std::move(value)); }
    /// An index outside the array is logged and changes nothing.
    void Remove(int index);
    void Clear() { values.clear(); }

    friend JSONArray operator+(JSONArray lhs, const JSONArray& rhs);
    /// Merges element by element, as JSONObject::MergedValue does. None if a pair cannot be merged.
    std::optional<JSONArray> MergedArray(const JSONArray& other) const;

    std::string ToString(bool prettyPrint, int indent = 0) const;
    std::string ToString() const { return ToString(false); }
    Base::ListPtr ToList() const;

private:
    std::optional<std::string> RangeProblem(int index) const;
    std::size_t Checked(int index) const;

    std::vector<JSONValue> values;
};

}  // namespace Zarel::Util
