#include "saving/serializer/TreeWriter.h"

#include "foundation/json/JSONPrinter.h"
#include "foundation/json/JsonExtensions.h"

#include <array>
#include <charconv>

namespace Zarel::Saving {
namespace {

/// As the JSON printer writes it, without making a JSON value first.
void AppendInteger(std::string& json, std::integral auto number) {
    std::array<char, 24> digits{};
    json.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

}  // namespace

void VariantTreeWriter::Begin(Container container) {
    const Base::Variant empty = container == Container::List ? Base::Variant(Base::List()) : Base::Dictionary();
    Value(empty);
    open.push_back(empty);
}

void VariantTreeWriter::Value(const Base::Variant& value) {
    if (open.empty())
        Root = value;
    else if (const Base::ListPtr list = open.back().AsList())
        list->push_back(value);
    else
        open.back().AsDictionary()->Set(nextKey, value);
}

void JsonTreeWriter::Begin(Container container) {
    Separate();
    Json += container == Container::List ? '[' : '{';
}

void JsonTreeWriter::Key(std::string_view key) {
    Separate();
    Quote(key);
    Json += ':';
}

void JsonTreeWriter::Value(const Base::Variant& value) {
    Separate();
    if (const std::string* text = value.AsText())
        Quote(*text);
    else if (value.IsNone())
        Json += "null";
    else if (value.IsBool())
        Json += value.To<bool>() ? "true" : "false";
    else if (value.GetKind() == Base::Variant::Kind::UInt64)
        AppendInteger(Json, value.To<std::uint64_t>());
    else if (value.IsInteger())
        AppendInteger(Json, value.To<std::int64_t>());
    else
        Json += Util::JsonExtensions::ObjectToJSON(value).ToString();
}

void JsonTreeWriter::Separate() {
    if (!Json.empty() && Json.back() != '{' && Json.back() != '[' && Json.back() != ':')
        Json += ',';
}

void JsonTreeWriter::Quote(std::string_view text) {
    Json += '"';
    Util::JSONPrinter::AppendEscaped(Json, text);
    Json += '"';
}

}  // namespace Zarel::Saving
