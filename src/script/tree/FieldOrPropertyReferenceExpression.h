/*
 * Reads and writes a reflected member of the object that another node yields. Where that object is
 * only a copy of one held by value, AssignDirect stores the changed copy back into its holder,
 * which may do the same one level further up.
 */
#pragma once

#include "script/tree/ContextValueExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// `object->member`. A missing object raises `NullError`, and a value that does not convert `CastError`.
template <class T>
class FieldOrPropertyReferenceExpression final : public AbstractEvaluatorExpression<T>, public IEvaluatorAssignee {
public:
    FieldOrPropertyReferenceExpression(const ExpressionPtr<>& objRef, const Base::Member& member,
                                       const Base::Type& type)
        : AbstractEvaluatorExpression<T>(false, SizeAbove(objRef), type), objRef(objRef), member(member) {}

    T GetValue(EvaluatorVariablesRef& context) const override {
        const Base::Variant object = objRef->GetUntypedValue(context);
        return Unbox<T>(ConvertForMember(member.Get(object.AsObject()), this->GetReturnType()));
    }

    // Warnings show this name, for example when a call rejects an argument.
    std::string ClassName() const override {
        return member.IsProperty ? "PropertyReferenceExpression" : "FieldReferenceExpression";
    }

    /// The type of a context value only shows at run time.
    bool IsAssignableFrom(const IEvaluatorExpression<>& expression) const override {
        // A context value is declared as a Variant, so its type says too little to decide here;
        // ConvertForMember checks the actual value on assignment.
        return member.CanSet() && (dynamic_cast<const ContextValueExpression*>(&expression) ||
                                   Accepts(this->GetReturnType(), expression.GetReturnType()));
    }

    Base::Variant Assign(EvaluatorVariablesRef& context, const IEvaluatorExpression<>& expression) const override {
        const Base::Variant value = expression.GetUntypedValue(context);
        AssignDirect(context, value);
        // The result is made from the assigned value instead of a read of the member, so a
        // property's getter does not run.
        return ConvertForMember(value, this->GetReturnType());
    }

    void AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const override {
        const Base::Variant object = objRef->GetUntypedValue(context);
        member.Set(object.AsObject(), ConvertForMember(value, ValueTypeOf(member.ValueType())));
        // In a->b->c = 1 with b held by value, object is a copy of b. Its c is set first, then the
        // node for b assigns the copy to a's member. Without this step the change would be lost
        // with the copy.
        if (const IEvaluatorAssignee* holder = Of(objRef); holder && holder->IsCopy(object))
            holder->AssignDirect(context, object);
    }

    /// An object that is held by value comes with an owner only if it was copied out.
    bool IsCopy(const Base::Variant& value) const override {
        using enum Base::Type::Category;
        const Base::Type& declared = member.ValueType();
        return (declared.Sort == Class || declared.Sort == Optional) && value.AsObject().Owner();
    }

private:
    ExpressionPtr<> objRef;
    // Held by reference, so the member must outlive this node.
    const Base::Member& member;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
