#pragma once

#include "foundation/json/JSONObject.h"

#include <string>
#include <string_view>

namespace Zarel::Util {

/// Writes a whole tree into one text, for the ToString of values, objects and arrays.
class JSONPrinter {
public:
    template <class Tree>
    static std::string Print(const Tree& tree, bool prettyPrint, int indent) {
        JSONPrinter printer(prettyPrint);
        printer.Write(tree, indent);
        return std::move(printer.text);
    }

    static void AppendEscaped(std::string& output, std::string_view raw);

private:
    explicit JSONPrinter(bool prettyPrint) : pretty(prettyPrint) {}

    void Write(const JSONValue& value, int indent);
    void Write(const JSONObject& object, int indent);
    void Write(const JSONArray& array, int indent);
    void WriteString(std::string_view raw);
    void BreakLine(int indent);

    bool pretty;
    std::string text;
};

}  // namespace Zarel::Util
