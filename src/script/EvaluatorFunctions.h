#pragma once

#include "script/EvaluatorFunction.h"

#include <memory>
#include <string_view>

/// The `@` functions of formulas. Names include the `@`. Main thread only.
///
///     EvaluatorFunctions::AddFunction("@Owned", [](EvaluatorVariables* context, const std::string& id) {...}, false);
namespace Zarel::Util::EvaluatorFunctions {

struct FunctionProperties {
    FunctionProperties(EvaluatorFunction function, bool constant);

    std::shared_ptr<const EvaluatorFunction> Function;
    int ArgumentCount;  ///< Of the fixed parameters.
    bool Varargs;
    bool Constant;  ///< The result depends on the arguments alone, so a call with constant ones is folded.
};

/// Raises `ArgumentError` for a name that is invalid or taken.
void AddFunction(std::string_view name, FunctionProperties properties);

/// Takes any callable of a shape that `EvaluatorFunction` describes. To be used in arithmetic it must return a double.
void AddFunction(std::string_view name, auto function, bool constant) {
    AddFunction(name, FunctionProperties(EvaluatorFunction::Of(std::function(std::move(function))), constant));
}

/// Formulas that are compiled already keep the function.
bool RemoveFunction(std::string_view name);
bool HasFunction(std::string_view functionName);

/// These raise `ArgumentError` for a name that is not registered.
FunctionProperties GetFunctionProperties(std::string_view functionName);
std::shared_ptr<const EvaluatorFunction> GetFunction(std::string_view functionName);

bool ValidFunctionName(std::string_view name);

}  // namespace Zarel::Util::EvaluatorFunctions
