#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Base {
class Variant;
}

namespace Zarel::Util {

class JSONArray;
class JSONObject;

enum class JSONValueType { String, Number, Object, Array, Boolean, Null };
enum class JSONNumberType { Double, Long, ULong };

std::string_view ToString(JSONValueType type);

/// Any JSON value. Like objects and arrays it is plain data: a copy is deep, and no tree can contain itself.
class JSONValue {
public:
    JSONValue();
    /// The empty or zero value of a type.
    explicit JSONValue(JSONValueType type);
    JSONValue(std::string text);
    JSONValue(std::string_view text) : JSONValue(std::string(text)) {}
    JSONValue(const char* text) : JSONValue(std::string(text)) {}
    JSONValue(double number);
    JSONValue(std::int64_t number);
    JSONValue(std::uint64_t number);
    JSONValue(int number) : JSONValue(std::int64_t{number}) {}
    JSONValue(unsigned number) : JSONValue(std::int64_t{number}) {}
    JSONValue(std::same_as<bool> auto flag) : JSONValue(JSONValueType::Boolean) { std::get<bool>(content) = flag; }
    JSONValue(JSONObject object);
    JSONValue(JSONArray array);

    JSONValue(const JSONValue& other);
    JSONValue(JSONValue&& other) noexcept;
    JSONValue& operator=(JSONValue other) noexcept;
    ~JSONValue();

    JSONValueType Type() const;
    /// What a number was read or built as. It is printed as that, so 64-bit identifiers survive.
    JSONNumberType NumberType() const;

    /// For a value of another type these give the empty text, zero, false or null.
    const std::string& Str() const;
    double Number() const;
    std::int64_t LongNumber() const;    ///< Drops a fraction; keeps the bits of an unsigned number.
    std::uint64_t ULongNumber() const;  ///< Drops a fraction; keeps the bits of a negative number.
    bool Boolean() const;
    const JSONObject* Obj() const;
    JSONObject* Obj();
    const JSONArray* Array() const;
    JSONArray* Array();

    std::string ToString(bool prettyPrint, int indent = 0) const;
    std::string ToString() const { return ToString(false); }
    /// The same tree as dictionaries, lists and scalars.
    Base::Variant ToObject() const;

    /// Escapes quotes, backslashes, control characters and everything from U+0100 up.
    static std::string EscapeIllegalStringCharacters(std::string_view text);

private:
    using Content = std::variant<std::monostate, bool, double, std::int64_t, std::uint64_t, std::string,
                                 std::unique_ptr<JSONObject>, std::unique_ptr<JSONArray>>;

    Content content;
};

}  // namespace Zarel::Util
