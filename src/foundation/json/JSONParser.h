#pragma once

#include "base/Variant.h"
#include "foundation/json/JSONObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util {

/// What the parser builds: the JSON classes' own tree.
struct JSONTree {
    using Value = JSONValue;
    using Object = JSONObject;
    using Array = JSONArray;

    static void Add(Object& object, std::string key, Value value) { object.Add(std::move(key), std::move(value)); }
    static void Add(Array& array, Value value) { array.Add(std::move(value)); }
};

/// Or straight away the dictionaries, lists and scalars that JSONObject::ToDictionary would give, for a reader that
/// wants only those and would otherwise build and free a second tree.
struct VariantTree {
    using Value = Base::Variant;
    using Object = Base::Dictionary;
    using Array = Base::List;

    static void Add(Object& object, std::string key, Value value) { object.Set(std::move(key), std::move(value)); }
    static void Add(Array& array, Value value) { array.push_back(std::move(value)); }
};

/// The recursive descent behind JSONObject::Parse and ParseDictionary.
template <class Tree>
class JSONParser {
public:
    using Value = typename Tree::Value;
    using Object = typename Tree::Object;
    using Array = typename Tree::Array;

    explicit JSONParser(std::string_view jsonString) : text(jsonString) {}

    /// Reads up to the brace that closes the outermost object. None after a failure, which is logged.
    std::optional<Object> Parse();

private:
    /// Unwinds to Parse once the reason has been logged.
    struct Failure {};

    Value ReadValue(int depth);
    Object ReadObject(int depth);
    Array ReadArray(int depth);
    bool ReadSeparator(char closer);
    Value ReadWord(std::string_view word, Value value);
    Value ReadNumber();
    std::string ReadString(std::string_view role);
    bool ReadQuoted(std::string& result);
    bool ReadEscape(std::string& result);
    std::optional<char16_t> ReadUnicodeEscape();

    void SkipWhiteSpace();
    char NextToken();
    bool Accept(char token);
    void Expect(char token);
    void Report(std::string_view expected, std::size_t at) const;
    [[noreturn]] void Fail(std::string_view expected, std::size_t at) const;

    std::string_view text;
    std::size_t position = 0;
};

extern template class JSONParser<JSONTree>;
extern template class JSONParser<VariantTree>;

}  // namespace Zarel::Util
