/*
 * Replaces the placeholders in a template's JSON by values. `FillParameters` takes the defaults
 * out of the root and lays the arguments over them, then `Fill` walks what is left and `Expand`
 * rewrites each text. What is inserted is charged to a budget that the caller owns, so several
 * calls can draw on the same one.
 */
#include "engine/resources/templates/Parameters.h"

#include "base/Errors.h"
#include "base/Limits.h"

namespace Motor {
namespace {

const Json& ValueOf(const Json& parameters, const std::string& name) {
    if (!parameters.contains(name))
        throw Base::FormatError("there is no parameter \"" + name + "\"");
    return parameters[name];
}

/// A text that is nothing but a placeholder becomes the value itself, of whatever kind.
Json Expand(std::string_view text, const Json& parameters, SizeBudget& budget) {
    // With `size` as 5, "w ${size}px" becomes the text "w 5px", while "${size}" alone becomes the
    // number 5. Inserted text is not searched again, and a "${" that is never closed stays as it
    // is.
    std::string expanded;
    for (std::size_t open, close;
         (open = text.find("${")) != text.npos && (close = text.find('}', open)) != text.npos;) {
        const Json& value = ValueOf(parameters, std::string(text.substr(open + 2, close - open - 2)));
        const std::string written = value.is_string() ? value.get<std::string>() : value.dump();
        budget.Spend(written.size());
        if (expanded.empty() && open == 0 && close + 1 == text.size())
            return value;
        expanded.append(text.substr(0, open)).append(written);
        text.remove_prefix(close + 1);
    }
    return expanded.append(text);
}

// Only values are expanded; the keys of objects stay as written.
void Fill(Json& value, const Json& parameters, SizeBudget& budget) {
    if (value.is_string())
        value = Expand(value.get<std::string>(), parameters, budget);
    else if (value.is_structured())
        for (Json& element : value)
            Fill(element, parameters, budget);
}

/// Arguments that are passed on from include to include can nest deeper than any one file may.
void CheckNesting(const Json& value, int depth) {
    if (depth > Base::MaxNestingDepth)
        throw Base::FormatError("an argument is nested too deeply");
    if (value.is_structured())
        for (const Json& element : value)
            CheckNesting(element, depth + 1);
}

}  // namespace

void SizeBudget::Spend(std::size_t bytes) {
    // Compared before subtracting, since `Left` is unsigned and would wrap round.
    if (bytes > Left)
        throw Base::FormatError("the template grows too large");
    Left -= bytes;
}

void FillParameters(Json& root, const Json& arguments, SizeBudget& budget) {
    Json parameters = root.value("parameters", Json::object());
    root.erase("parameters");
    if (!parameters.is_object() || !arguments.is_object())
        throw Base::FormatError("expected names with their values, in braces");

    CheckNesting(arguments, 0);
    for (const auto& [name, value] : arguments.items()) {
        // Called for its check alone: the assignment below would quietly add an unknown name.
        ValueOf(parameters, name);
        parameters[name] = value;
    }
    if (!parameters.empty())
        Fill(root, parameters, budget);
}

}  // namespace Motor
