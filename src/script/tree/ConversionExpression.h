#pragma once

#include "script/tree/ConstantExpression.h"
#include "script/tree/IEvaluatorAssignee.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// A cast. A value that does not convert gives the type's default. A direct cast converts nothing: it only declares
/// the value as a base type.
template <class T>
class ConversionExpression final : public AbstractEvaluatorExpression<T>, public IEvaluatorAssignee {
public:
    /// The node itself if it is of that type already.
    static ExpressionPtr<> Convert(const ExpressionPtr<>& arg, const Base::Type& type = Base::TypeOf<T>()) {
        if (arg->GetReturnType() == type)
            return arg;
        return std::make_shared<ConversionExpression>(arg, Accepts(type, arg->GetReturnType()), type);
    }

    ConversionExpression(const ExpressionPtr<>& arg, bool directCast, const Base::Type& type)
        : AbstractEvaluatorExpression<T>(arg->IsConstant(), SizeAbove(arg), type), arg(arg), directCast(directCast) {}

    T GetValue(EvaluatorVariablesRef& context) const override {
        return Unbox<T>(Converted(arg->GetUntypedValue(context)));
    }

    bool IsAssignableFrom(const IEvaluatorExpression<>& expression) const override {
        const IEvaluatorAssignee* target = Of(arg);
        return target && target->IsAssignableFrom(expression);
    }

    Base::Variant Assign(EvaluatorVariablesRef& context, const IEvaluatorExpression<>& expression) const override {
        return Converted(Require(arg).Assign(context, expression));
    }

    void AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const override {
        Require(arg).AssignDirect(context, value);
    }

private:
    Base::Variant Converted(const Base::Variant& value) const {
        const Base::Type& type = this->GetReturnType();
        return directCast ? CastDirectly(value, type) : ChangeType(value, type).value_or(GetDefaultValue(type));
    }

    ExpressionPtr<> CreateNonConstant() const override { return Convert(arg->Condense(), this->GetReturnType()); }

    ExpressionPtr<> arg;
    bool directCast;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
