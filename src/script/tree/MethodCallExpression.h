#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/Warnings.h"

#include <vector>

namespace Zarel::Util::VKX::ExpressionTree {

/// Stands for a method call until `=>` supplies its object. It has no value.
class MethodCallExpression final : public IEvaluatorExpression<> {
public:
    /// `returnType` is the name of the result type that the formula asks for, or empty.
    static ExpressionPtr<> Placeholder(std::string_view methodName, std::string_view returnType,
                                       std::vector<ExpressionPtr<>> args);

    /// Looks the method up on the target's declared type, by name and number of arguments. Null if there is none.
    ExpressionPtr<> Resolve(const ExpressionPtr<>& targetArg, Warnings warn) const;

    Base::Variant GetUntypedValue(EvaluatorVariablesRef& context) const override;
    ExpressionPtr<> Condense() const override { return shared_from_this(); }

private:
    MethodCallExpression(std::string_view methodName, std::string_view returnType, std::vector<ExpressionPtr<>> args,
                         TreeSize size);

    std::string methodName;
    std::string returnType;
    std::vector<ExpressionPtr<>> args;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
