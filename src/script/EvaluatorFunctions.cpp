/*
 * Keeps the table of functions that formulas call by name, and enforces the rules for those names.
 * The table lives in a service that adds the built-in functions when it is first used, so callers
 * need no setup step. Lookups hand out shared ownership, which keeps a function alive for its
 * holders after it is removed.
 */
#include "script/EvaluatorFunctions.h"

#include "base/Services.h"
#include "base/text/Text.h"
#include "script/BuiltInFunctions.h"
#include "script/compiler/Syntax.h"

namespace Zarel::Util::EvaluatorFunctions {
namespace {

struct Registry {
    Base::OrderedMap<std::string, FunctionProperties> AllFunctionProperties;

    // An AddFunction call made from here looks the registry up again through Services, so it must
    // be obtainable by then.
    void OnPublished() { AddBuiltInFunctions(); }
};

auto& Functions() {
    return Base::Services::Get<Registry>().AllFunctionProperties;
}

void CheckFunctionName(std::string_view name) {
    if (name.empty())
        throw Base::ArgumentError("No function name provided");
    // A taken name is refused, not replaced; to override a function, remove it first.
    if (HasFunction(name))
        throw Base::ArgumentError("Function" + std::string(name) + " is already defined");
    if (name.size() < 2 || !name.starts_with('@'))
        throw Base::ArgumentError("Function names must begin with an @ followed by at least one other character");
    if (Base::Contains(name, "$"))
        throw Base::ArgumentError("Function names must not contain the '$' special character");
    if (Base::Contains(name, " "))
        throw Base::ArgumentError("Function names cannot contain a space character");
    // This general check comes last so that the more specific messages win. By now only a
    // character from CallNameEnders can make it fail.
    if (!ValidFunctionName(name))
        throw Base::ArgumentError("Function names cannot contain a parenthesis character");
}

}  // namespace

// The count and the flag are read from Function because the parameter has been moved from. That
// relies on Function being declared first, as members are initialized in declaration order.
FunctionProperties::FunctionProperties(EvaluatorFunction function, bool constant)
    : Function(std::make_shared<EvaluatorFunction>(std::move(function))),
      ArgumentCount(static_cast<int>(Function->FixedParameters.size())), Varargs(Function->Variadic),
      Constant(constant) {}

void AddFunction(std::string_view name, FunctionProperties properties) {
    CheckFunctionName(name);
    Functions().Add(std::string(name), std::move(properties));
}

bool RemoveFunction(std::string_view name) {
    return Functions().Remove(name);
}

bool HasFunction(std::string_view functionName) {
    return Functions().Contains(functionName);
}

FunctionProperties GetFunctionProperties(std::string_view functionName) {
    return Functions().At(functionName);
}

std::shared_ptr<const EvaluatorFunction> GetFunction(std::string_view functionName) {
    return GetFunctionProperties(functionName).Function;
}

bool ValidFunctionName(std::string_view name) {
    return name.size() > 1 && name.starts_with('@') && name.find_first_of(VKX::Syntax::CallNameEnders) == name.npos;
}

}  // namespace Zarel::Util::EvaluatorFunctions
