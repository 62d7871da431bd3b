/*
 * Keeps a JSON value in one variant, with the empty alternative for null, and objects and arrays
 * on the heap behind unique pointers. Type and the accessors work from the alternative that is
 * held, and asking for the wrong type gives a neutral result rather than an exception. The number
 * accessors call each other to convert. Printing goes to JSONPrinter, and ToObject turns the tree
 * into variants.
 */
#include "foundation/json/JSONValue.h"

#include "base/Arithmetic.h"
#include "base/Variant.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONPrinter.h"

#include <array>

namespace Zarel::Util {
namespace {

template <class Container, class Content>
Container* Held(const Content& content) {
    // The pointer comes out non-const even from a const value; the const overloads of Obj and
    // Array put the const back.
    const auto* owner = std::get_if<std::unique_ptr<Container>>(&content);
    return owner ? owner->get() : nullptr;
}

template <class Scalar>
Scalar DeepCopy(const Scalar& scalar) {
    return scalar;
}

template <class Container>
std::unique_ptr<Container> DeepCopy(const std::unique_ptr<Container>& container) {
    // Copying the container copies the values in it, which brings each nested container back here.
    return std::make_unique<Container>(*container);
}

}  // namespace

std::string_view ToString(JSONValueType type) {
    // In the order of the enumeration; `at` throws for a value outside it.
    constexpr std::array Names{"String", "Number", "Object", "Array", "Boolean", "Null"};
    return Names.at(static_cast<std::size_t>(type));
}

JSONValue::JSONValue(JSONValueType type) {
    switch (type) {
    case JSONValueType::String: content = std::string(); break;
    case JSONValueType::Number: content = 0.0; break;
    case JSONValueType::Object: content = std::make_unique<JSONObject>(); break;
    case JSONValueType::Array: content = std::make_unique<JSONArray>(); break;
    case JSONValueType::Boolean: content = false; break;
    case JSONValueType::Null: break;
    }
}

JSONValue::JSONValue() = default;
JSONValue::JSONValue(std::string text) : content(std::move(text)) {}
JSONValue::JSONValue(double number) : content(number) {}
JSONValue::JSONValue(std::int64_t number) : content(number) {}
JSONValue::JSONValue(std::uint64_t number) : content(number) {}
JSONValue::JSONValue(JSONObject object) : content(std::make_unique<JSONObject>(std::move(object))) {}
JSONValue::JSONValue(JSONArray array) : content(std::make_unique<JSONArray>(std::move(array))) {}

// Each branch wraps its result in Content, because std::visit needs one return type for all.
JSONValue::JSONValue(const JSONValue& other)
    : content(std::visit([](const auto& held) { return Content(DeepCopy(held)); }, other.content)) {}

// A moved-from variant keeps its alternative, here with a null pointer, and the printer would
// dereference that.
JSONValue::JSONValue(JSONValue&& other) noexcept : content(std::move(other.content)) {
    other.content = std::monostate();  // Never an object or array without its container.
}

// The argument is a complete value before the old content goes, so a value may be replaced by a
// part of its own tree.
JSONValue& JSONValue::operator=(JSONValue other) noexcept {
    content = std::move(other.content);
    return *this;
}

// Defined here because unique_ptr can delete only complete types, and the header just declares
// JSONObject and JSONArray.
JSONValue::~JSONValue() = default;

JSONValueType JSONValue::Type() const {
    using enum JSONValueType;
    // Indexed in the order of Content's alternatives. The assertion catches a changed count but
    // not a changed order.
    constexpr std::array TypeOfAlternative{Null, Boolean, Number, Number, Number, String, Object, Array};
    static_assert(TypeOfAlternative.size() == std::variant_size_v<Content>);
    return TypeOfAlternative[content.index()];
}

JSONNumberType JSONValue::NumberType() const {
    if (std::holds_alternative<std::int64_t>(content))
        return JSONNumberType::Long;
    return std::holds_alternative<std::uint64_t>(content) ? JSONNumberType::ULong : JSONNumberType::Double;
}

const std::string& JSONValue::Str() const {
    // Static, so that the reference returned for another type stays valid.
    static const std::string none;
    const auto* text = std::get_if<std::string>(&content);
    return text ? *text : none;
}

double JSONValue::Number() const {
    if (const auto* real = std::get_if<double>(&content))
        return *real;
    // A value that is no number ends up at zero through ULongNumber and LongNumber.
    return NumberType() == JSONNumberType::Long ? static_cast<double>(LongNumber())
                                                : static_cast<double>(ULongNumber());
}

std::int64_t JSONValue::LongNumber() const {
    if (const auto* real = std::get_if<double>(&content))
        return Base::TruncateSaturating<std::int64_t>(*real);
    // The bits are kept, so 18446744073709551615 comes out as -1.
    if (const auto* bits = std::get_if<std::uint64_t>(&content))
        return static_cast<std::int64_t>(*bits);
    const auto* whole = std::get_if<std::int64_t>(&content);
    return whole ? *whole : 0;
}

std::uint64_t JSONValue::ULongNumber() const {
    // -1.5 fails the test and goes through the signed conversion: -1, then 18446744073709551615.
    if (const auto* real = std::get_if<double>(&content); real && *real >= 0)
        return Base::TruncateSaturating<std::uint64_t>(*real);
    return static_cast<std::uint64_t>(LongNumber());
}

bool JSONValue::Boolean() const {
    const auto* flag = std::get_if<bool>(&content);
    return flag && *flag;
}

const JSONObject* JSONValue::Obj() const {
    return Held<JSONObject>(content);
}

JSONObject* JSONValue::Obj() {
    return Held<JSONObject>(content);
}

const JSONArray* JSONValue::Array() const {
    return Held<JSONArray>(content);
}

JSONArray* JSONValue::Array() {
    return Held<JSONArray>(content);
}

std::string JSONValue::ToString(bool prettyPrint, int indent) const {
    return JSONPrinter::Print(*this, prettyPrint, indent);
}

Base::Variant JSONValue::ToObject() const {
    if (const JSONObject* object = Obj())
        return object->ToDictionary();
    if (const JSONArray* array = Array())
        return array->ToList();
    // Containers have returned by now, so the empty Variant is for null.
    return std::visit(
        []<class Scalar>(const Scalar& scalar) {
            if constexpr (std::is_arithmetic_v<Scalar> || std::is_same_v<Scalar, std::string>)
                return Base::Variant(scalar);
            else
                return Base::Variant();
        },
        content);
}

std::string JSONValue::EscapeIllegalStringCharacters(std::string_view text) {
    std::string escaped;
    JSONPrinter::AppendEscaped(escaped, text);
    return escaped;
}

}  // namespace Zarel::Util
