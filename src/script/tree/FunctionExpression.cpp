/*
 * Builds the node for a function call and evaluates calls that have no purely numeric form.
 * CreateFunctionExpression settles the result type, checks the arguments and then prefers a node
 * that works on doubles directly. Other calls become a GenericFunctionExpression, which hands its
 * arguments to Invoke as variants. A call that does not fit its function gives a warning and a
 * node with a default value instead of an exception.
 */
#include "script/tree/FunctionExpression.h"

#include "script/tree/GenericClassInstantiator.h"
#include "script/tree/OperatorExpression.h"

#include <algorithm>
#include <memory_resource>

namespace Zarel::Util::VKX::ExpressionTree {
namespace {

/// The call that goes through a list of variants. A result that is not a T raises `CastError`.
template <class T>
class GenericFunctionExpression final : public AbstractEvaluatorExpression<T> {
public:
    // The base is initialized first, so it reads the parameter before the member takes its
    // contents.
    GenericFunctionExpression(FunctionExpression call, const Base::Type& type)
        : AbstractEvaluatorExpression<T>(call.IsConstant(), call.Size(), type), call(std::move(call)) {}

    T GetValue(EvaluatorVariablesRef& context) const override {
        const Base::Type& type = this->GetReturnType();
        // The function is told which type is wanted, but its result is only cast, not converted.
        return Unbox<T>(CastDirectly(call.GetValue(context, type), type));
    }

private:
    ExpressionPtr<> CreateNonConstant() const override {
        return std::make_shared<GenericFunctionExpression>(call.WithCondensedArgs(), this->GetReturnType());
    }

    FunctionExpression call;
};

// An unknown or incompatible override gives a warning and leaves the declared type in force, so
// the call can still be made.
const Base::Type& NarrowedResultType(const Base::Type& declared, std::string_view overrideType, Warnings warn) {
    if (overrideType.empty())
        return declared;
    const Base::Type* wanted = GenericClassInstantiator::FindType(overrideType);
    if (wanted && Accepts(declared, *wanted))
        return *wanted;
    if (wanted)
        warn("Type {0} is not compatible with {1}", wanted->Name, declared.Name);
    else
        warn("Could not find type {0}", overrideType);
    return declared;
}

/// Null if the function has no simple form.
ExpressionPtr<> CreateSimpleCall(const FunctionExpression& call) {
    const EvaluatorFunction::SimpleForm& form = call.Function->Simple;
    // Called only in the branch that is taken, since a shorter argument list has no element at the
    // higher indices.
    const auto arg = [&](std::size_t index) { return ExpressionAs<double>(call.Args[index]); };
    // Alternative 1 takes no arguments, 2 takes one, and so on up to three; without one of these
    // the result is null.
    if (const auto* function = std::get_if<1>(&form))
        return std::make_shared<NullaryExpression<double>>(*function, call.Constant);
    if (const auto* function = std::get_if<2>(&form))
        return std::make_shared<UnaryExpression<double, double>>(*function, arg(0), call.Constant);
    if (const auto* function = std::get_if<3>(&form))
        return std::make_shared<BinaryExpression<double, double, double>>(*function, arg(0), arg(1), call.Constant);
    if (const auto* function = std::get_if<4>(&form))
        return std::make_shared<TernaryExpression<double, double, double, double>>(*function, arg(0), arg(1), arg(2),
                                                                                   call.Constant);
    return nullptr;
}

}  // namespace

ExpressionPtr<> FunctionExpression::CreateFunctionExpression(FunctionExpression call, std::string_view overrideType,
                                                             Warnings warn) {
    using GenericClassInstantiator::CreateGenericInstance;
    const EvaluatorFunction& function = *call.Function;
    const Base::Type& resultType = NarrowedResultType(ValueTypeOf(*function.ReturnType), overrideType, warn);

    if (call.Args.size() < function.FixedParameters.size()) {
        warn("Parameter list length does not match argument count");
        // This default is a double whatever resultType is, unlike the one for a wrong argument
        // type below.
        return std::make_shared<DefaultExpression<double>>();
    }
    // Surplus arguments are dropped without a warning: 3 given for 2 parameters leave the first 2.
    // The check above ensures that resize never adds null entries. A variadic function keeps them
    // all.
    if (!function.Variadic)
        call.Args.resize(function.FixedParameters.size());

    // The extra arguments of a variadic function are not checked here.
    for (std::size_t i = 0; i < function.FixedParameters.size(); ++i) {
        const Base::Type& parameter = ValueTypeOf(*function.FixedParameters[i]);
        if (!Accepts(parameter, call.Args[i]->GetReturnType())) {
            warn("Argument type ({0}) is not valid for the argument specified ({1})", call.Args[i]->ClassName(),
                 parameter.Name);
            return CreateGenericInstance<DefaultExpression>(resultType);
        }
    }

    if (ExpressionPtr<> simple = CreateSimpleCall(call))
        return simple;
    return CreateGenericInstance<GenericFunctionExpression>(resultType, call);
}

bool FunctionExpression::IsConstant() const {
    // Without arguments all_of holds, so Constant alone decides.
    return Constant && std::ranges::all_of(Args, &IEvaluatorExpression<>::IsConstant);
}

TreeSize FunctionExpression::Size() const {
    TreeSize size = Target ? SizeAbove(Target) : TreeSize();
    for (const ExpressionPtr<>& arg : Args)
        size.AddOperand(*arg);
    return size;
}

Base::Variant FunctionExpression::GetValue(EvaluatorVariablesRef& context, const Base::Type& returnType) const {
    // An ordinary call's arguments stay off the heap.
    alignas(Base::Variant) std::byte room[6 * sizeof(Base::Variant)];
    // Room for 6 variants; a longer list makes the resource turn to the heap. It is declared
    // before the vector so that it is destroyed after it.
    std::pmr::monotonic_buffer_resource memory(room, sizeof room);
    std::pmr::vector<Base::Variant> arguments(&memory);
    // A monotonic resource does not reuse what is freed, so growing step by step would use up the
    // room with abandoned blocks.
    arguments.reserve(Args.size());

    for (const ExpressionPtr<>& arg : Args)
        arguments.push_back(arg->GetUntypedValue(context));
    const Base::Variant target = Target ? Target->GetUntypedValue(context) : Base::Variant();
    return Function->Invoke({context.Value, returnType, target, arguments});
}

// Works on a copy, as nodes are shared and must not change. Only the arguments are folded; Target
// is carried over as it is.
FunctionExpression FunctionExpression::WithCondensedArgs() const {
    FunctionExpression condensed = *this;
    for (ExpressionPtr<>& arg : condensed.Args)
        arg = arg->Condense();
    return condensed;
}

}  // namespace Zarel::Util::VKX::ExpressionTree
