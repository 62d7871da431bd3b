#pragma once

#include "foundation/json/JSONObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util {

/// The recursive descent behind JSONObject::Parse.
class JSONParser {
public:
    explicit JSONParser(std::string_view jsonString) : text(jsonString) {}

    /// Reads up to the brace that closes the outermost object. None after a failure, which is logged.
    std::optional<JSONObject> Parse();

private:
    /// Unwinds to Parse once the reason has been logged.
    struct Failure {};

    JSONValue ReadValue(int depth);
    JSONObject ReadObject(int depth);
    JSONArray ReadArray(int depth);
    bool ReadSeparator(char closer);
    JSONValue ReadWord(std::string_view word, JSONValue value);
    JSONValue ReadNumber();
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

}  // namespace Zarel::Util
