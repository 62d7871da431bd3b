#include "script/compiler/Operators.h"

#include "script/compiler/Syntax.h"
#include "script/tree/AssignmentExpression.h"
#include "script/tree/ConversionExpression.h"
#include "script/tree/FieldOrPropertyReferenceExpression.h"
#include "script/tree/GenericClassInstantiator.h"
#include "script/tree/MethodCallExpression.h"

namespace Zarel::Util::VKX {
namespace {

ExpressionPtr<> CreateFieldReference(const ExpressionPtr<>& object, const ExpressionPtr<>& fieldExpr, Warnings warn) {
    using namespace ExpressionTree;
    const auto* field = dynamic_cast<const VariableExpression*>(fieldExpr.get());
    if (!field)
        return warn.Fail("Field name ({0}) is not a variable expression", fieldExpr->ClassName());

    const Base::Type& owner = object->GetReturnType();
    const Base::Member* member = owner.FindMember(field->VariableName, Base::Audience::Expressions);
    if (!member)
        return warn.Fail("Could not find member {0}.{1}", owner.Name, field->VariableName);

    const Base::Type& type = ValueTypeOf(member->ValueType());
    return GenericClassInstantiator::CreateGenericInstance<FieldOrPropertyReferenceExpression>(
        IsNumeric(type) ? Base::TypeOf<double>() : type, object, *member);
}

ExpressionPtr<> CreateMethodCall(const ExpressionPtr<>& target, const ExpressionPtr<>& methodExpr, Warnings warn) {
    if (const auto* method = dynamic_cast<const ExpressionTree::MethodCallExpression*>(methodExpr.get()))
        return method->Resolve(target, warn);
    return warn.Fail("Attempting to call {0} which is not a method, on {1}", methodExpr->ClassName(),
                     target->ClassName());
}

ExpressionPtr<> CreateCast(std::string_view op, const ExpressionPtr<>& a, Warnings warn) {
    using ExpressionTree::ConversionExpression;
    if (op == "{int}" || op == "{i}")
        return ConversionExpression<int>::Convert(a);
    if (op == "{float}" || op == "{f}")
        return ConversionExpression<float>::Convert(a);
    if (op == "{double}" || op == "{d}")
        return ConversionExpression<double>::Convert(a);

    const Base::Type* type = GenericClassInstantiator::FindType(op.substr(1, op.size() - 2));
    if (!type)
        return warn.Fail("Could not find type for conversion: {0}", op);
    if (*type == a->GetReturnType())
        return a;
    return GenericClassInstantiator::CreateGenericInstance<ConversionExpression>(*type, a, false);
}

}  // namespace

ExpressionPtr<> ParseOperator(std::string_view op, const ExpressionPtr<>& a, const ExpressionPtr<>& b, Warnings warn) {
    if (ExpressionPtr<> node = ParseTypeAgnosticOperator(op, a, b, warn))
        return node;
    if (ExpressionAs<double>(a) && (!b || ExpressionAs<double>(b)))
        return ParseDoubleDoubleOperator(op, ExpressionAs<double>(a), ExpressionAs<double>(b), warn);
    if (ExpressionAs<std::string>(a) && ExpressionAs<std::string>(b))
        return ParseStringStringOperator(op, ExpressionAs<std::string>(a), ExpressionAs<std::string>(b));
    return warn.Fail("Invalid operator {0}", op);
}

ExpressionPtr<> ParseTypeAgnosticOperator(std::string_view op, const ExpressionPtr<>& a, const ExpressionPtr<>& b,
                                          Warnings warn) {
    if (!b)
        return Syntax::IsCast(op) ? CreateCast(op, a, warn) : nullptr;
    if (op == "->")
        return CreateFieldReference(a, b, warn);
    if (op == "=>")
        return CreateMethodCall(a, b, warn);
    return op == "=" ? CreateAssignmentExpression(a, b, warn) : nullptr;
}

ExpressionPtr<> CreateAssignmentExpression(const ExpressionPtr<>& target, const ExpressionPtr<>& value, Warnings warn) {
    const IEvaluatorAssignee* assignee = IEvaluatorAssignee::Of(target);
    if (!assignee)
        return warn.Fail("{0} is not assignable.", target->ClassName());
    if (!assignee->IsAssignableFrom(*value))
        return warn.Fail("{0} is not assignable from {1}", target->ClassName(), value->ClassName());
    return GenericClassInstantiator::CreateGenericInstance<ExpressionTree::AssignmentExpression>(
        target->GetReturnType(), target, value);
}

}  // namespace Zarel::Util::VKX
