#pragma once

#include "script/IEvaluatorExpression.h"

namespace Zarel::Util {

/// A node that can be the target of an assignment or an increment.
class IEvaluatorAssignee {
public:
    virtual ~IEvaluatorAssignee() = default;

    /// Null if the node is not one.
    static const IEvaluatorAssignee* Of(const ExpressionPtr<>& node) {
        return dynamic_cast<const IEvaluatorAssignee*>(node.get());
    }

    /// As `Of`, raising `CastError`.
    static const IEvaluatorAssignee& Require(const ExpressionPtr<>& node) {
        if (const IEvaluatorAssignee* assignee = Of(node))
            return *assignee;
        throw Base::CastError(node->ClassName() + " is not assignable.");
    }

    virtual bool IsAssignableFrom(const IEvaluatorExpression<>& expression) const = 0;

    /// Evaluates the expression, stores its value, and gives what the assignment yields.
    virtual Base::Variant Assign(EvaluatorVariablesRef& context, const IEvaluatorExpression<>& expression) const = 0;
    virtual void AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const = 0;

    /// Whether this value, which the node yielded, is a copy: a change to it is lost unless it is stored back.
    virtual bool IsCopy(const Base::Variant& /*value*/) const { return false; }
};

}  // namespace Zarel::Util
