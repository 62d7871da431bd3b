#pragma once

#include "base/Variant.h"
#include "base/VariantArena.h"
#include "foundation/json/JSONObject.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarel::Util {

/// What the parser builds: the JSON classes' own tree.
struct JSONTree {
    using Value = JSONValue;
    using Object = JSONObject;
    using Array = JSONArray;

    static Object MakeObject(std::span<std::pair<std::string, Value>> entries) {
        Object object;
        for (auto& [key, value] : entries)
            object.Add(std::move(key), std::move(value));
        return object;
    }
    static Array MakeArray(std::span<Value> values) {
        Array array;
        for (Value& value : values)
            array.Add(std::move(value));
        return array;
    }
    static Value Wrap(Object object) { return object; }
    static Value Wrap(Array array) { return array; }
};

/// Or straight away the dictionaries, lists and scalars that JSONObject::ToDictionary would give, for a reader that
/// wants only those and would otherwise build and free a second tree. One parse's dictionaries and lists share an
/// arena.
struct VariantTree {
    using Value = Base::Variant;
    using Object = Base::Dictionary;
    using Array = Base::List;

    static Object MakeObject(std::span<std::pair<std::string, Value>> entries) {
        Object object;
        object.Reserve(entries.size());
        for (auto& [key, value] : entries)
            object.Set(std::move(key), std::move(value));
        return object;
    }
    static Array MakeArray(std::span<Value> values) {
        return Array(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    }
    Value Wrap(Object object) const { return arena.Make(std::move(object)); }
    Value Wrap(Array array) const { return arena.Make(std::move(array)); }

    Base::VariantArena arena;
};

/// The recursive descent behind JSONObject::Parse and ParseDictionary. The members of the containers being read wait on
/// a stack, so that each container is made once, at its final size.
template <class Tree>
class JSONParser {
public:
    using Value = typename Tree::Value;
    using Object = typename Tree::Object;
    using Array = typename Tree::Array;

    explicit JSONParser(std::string_view jsonString) : text(jsonString) {}

    /// Reads up to the brace that closes the outermost object. None after a failure, which is logged.
    std::optional<Object> Parse();
    /// Makes a value of a container, as the nested ones were made.
    Value Wrap(Object object) const { return tree.Wrap(std::move(object)); }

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

    Tree tree;
    std::vector<std::pair<std::string, Value>> waitingEntries;
    std::vector<Value> waitingElements;
    std::string_view text;
    std::size_t position = 0;
};

extern template class JSONParser<JSONTree>;
extern template class JSONParser<VariantTree>;

}  // namespace Zarel::Util
