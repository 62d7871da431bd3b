#pragma once

#include "script/EvaluatorFunction.h"
#include "script/IEvaluatorExpression.h"
#include "script/Warnings.h"

#include <vector>

namespace Zarel::Util::VKX::ExpressionTree {

/// A call with all that it needs, whatever its result type.
struct FunctionExpression {
    std::shared_ptr<const EvaluatorFunction> Function;
    bool Constant;  ///< Whether it may be folded once its arguments are constant.
    std::vector<ExpressionPtr<>> Args;
    ExpressionPtr<> Target;  ///< The object of a method, evaluated after the arguments.

    /// The node for a call. `overrideType` may name a narrower result type. Too few arguments give NaN, and one of the
    /// wrong type gives the result type's default.
    static ExpressionPtr<> CreateFunctionExpression(FunctionExpression call, std::string_view overrideType,
                                                    Warnings warn);

    bool IsConstant() const;
    TreeSize Size() const;
    Base::Variant GetValue(EvaluatorVariablesRef& context, const Base::Type& returnType) const;
    FunctionExpression WithCondensedArgs() const;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
