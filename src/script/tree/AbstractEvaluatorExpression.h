#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/tree/ValueTypes.h"

namespace Zarel::Util::VKX::ExpressionTree {

template <class T>
class ConstantExpression;

/// The base of every typed node, which knows how to fold. Its users include ConstantExpression.h.
template <class T>
class AbstractEvaluatorExpression : public IEvaluatorExpression<T> {
public:
    ExpressionPtr<> Condense() const override {
        if (!this->IsConstant())
            return CreateNonConstant();
        return std::make_shared<ConstantExpression<T>>(this->GetValue(), this->GetReturnType());
    }

protected:
    AbstractEvaluatorExpression(bool constant, TreeSize size, const Base::Type& type = Base::TypeOf<T>())
        : IEvaluatorExpression<T>(type, constant, size) {}

    /// A node with operands may rebuild itself over their folded forms.
    virtual ExpressionPtr<> CreateNonConstant() const { return this->shared_from_this(); }
};

/// The size of a node with these operands.
TreeSize SizeAbove(const auto&... operands) {
    TreeSize size;
    (size.AddOperand(*operands), ...);
    return size;
}

template <class T>
ExpressionPtr<T> Condensed(const ExpressionPtr<T>& expression) {
    return std::static_pointer_cast<const IEvaluatorExpression<T>>(expression->Condense());
}

}  // namespace Zarel::Util::VKX::ExpressionTree
