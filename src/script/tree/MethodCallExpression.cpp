/*
 * Stands in for a method call whose object is not known yet, then turns it into a real call. The
 * placeholder carries the method's name, the wanted result type and the arguments. Resolve picks a
 * reflected method from the target's declared type and hands it to FunctionExpression with those
 * same arguments, and the placeholder itself raises if anyone evaluates it.
 */
#include "script/tree/MethodCallExpression.h"

#include "base/text/Text.h"
#include "script/tree/FunctionExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {
namespace {

std::string SignatureOf(const Base::Method& method) {
    const std::string parameters = Base::Join(method.Parameters, ", ", [](Base::LazyType type) { return type().Name; });
    return method.ResultType().Name + " " + method.Name + "(" + parameters + ")";
}

}  // namespace

ExpressionPtr<> MethodCallExpression::Placeholder(std::string_view methodName, std::string_view returnType,
                                                  std::vector<ExpressionPtr<>> args) {
    TreeSize size;
    for (const ExpressionPtr<>& arg : args)
        size.AddOperand(*arg);
    return ExpressionPtr<>(new MethodCallExpression(methodName, returnType, std::move(args), size));
}

// Void and not constant, so that nothing takes it for a value that could be computed ahead.
MethodCallExpression::MethodCallExpression(std::string_view methodName, std::string_view returnType,
                                           std::vector<ExpressionPtr<>> args, TreeSize size)
    : IEvaluatorExpression(Base::TypeOf<void>(), false, size), methodName(methodName), returnType(returnType),
      args(std::move(args)) {}

ExpressionPtr<> MethodCallExpression::Resolve(const ExpressionPtr<>& targetArg, Warnings warn) const {
    const Base::Type& type = targetArg->GetReturnType();
    std::vector<const Base::Method*> candidates = type.AllMethods(Base::Audience::Expressions);
    // Only the name and the number of arguments decide. Two overloads that each take one argument,
    // of different types, both stay.
    std::erase_if(candidates, [&](const Base::Method* method) {
        return method->Name != methodName || method->Parameters.size() != args.size();
    });
    if (candidates.empty())
        return warn.Fail("Method {0} taking {1} arguments not found on {2}", methodName, args.size(), type.Name);

    // With several matches the first in the order of AllMethods wins; the warning below reports
    // the choice but does not stop it.
    const Base::Method& method = *candidates.front();
    if (candidates.size() > 1)
        warn("Multiple methods named {0} with {1} arguments found on {2}. Choosing {3}", methodName, args.size(),
             type.Name, SignatureOf(method));
    const auto function = std::make_shared<EvaluatorFunction>(EvaluatorFunction::Of(method));
    // The placeholder keeps its arguments, so it can be resolved again against another target.
    return FunctionExpression::CreateFunctionExpression({function, false, args, targetArg}, returnType, warn);
}

Base::Variant MethodCallExpression::GetUntypedValue(EvaluatorVariablesRef&) const {
    throw Base::InvalidOperationError("Cannot get value from placeholder");
}

}  // namespace Zarel::Util::VKX::ExpressionTree
