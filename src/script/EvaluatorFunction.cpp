/*
 * Adapts a reflected method to the calling form that formulas use: the parameter list is examined
 * once, and the closure made from it lays out the arguments of each call in the order the method
 * declares.
 */
#include "script/EvaluatorFunction.h"

#include "script/EvaluatorVariables.h"
#include "script/tree/ValueTypes.h"

namespace Zarel::Util {

EvaluatorFunction EvaluatorFunction::Of(const Base::Method& method) {
    std::span<const Base::LazyType> parameters = method.Parameters;
    // Drops the front parameter only if it has the wanted type. A context must therefore stand
    // before a result type; the other way round it would count as a fixed parameter.
    const auto takeLeading = [&](const Base::Type& wanted) {
        const bool found = !parameters.empty() && VKX::ExpressionTree::ValueTypeOf(parameters.front()()) == wanted;
        parameters = parameters.subspan(found);
        return found;
    };
    const bool takesContext = takeLeading(Base::TypeOf<EvaluatorVariables>());
    const bool takesType = takeLeading(Base::TypeOf<Base::Type>());
    const bool variadic = !parameters.empty() && parameters.back()().Sort == Base::Type::Category::List;
    // For (context, double, List) two parameters remain after the context, so fixedCount is 2 - 1
    // = 1.
    const std::size_t fixedCount = parameters.size() - variadic;

    EvaluatorFunction made{.ReturnType = &method.ResultType(), .Variadic = variadic};
    for (const Base::LazyType parameter : parameters.first(fixedCount))
        made.FixedParameters.push_back(&parameter());

    // The method is captured by reference and must outlive every copy of this closure.
    made.Invoke = [&method, takesContext, takesType, variadic, fixedCount](const Call& call) {
        Base::List arguments;
        if (takesContext)
            arguments.push_back(Base::ToVariant(call.Context));
        if (takesType)
            arguments.push_back(Base::ToVariant(&call.ResultType));
        // Needs at least fixedCount arguments. With fixedCount 1 and three arguments, the last two
        // form the list; with just one, the list is empty.
        const auto rest = call.Arguments.begin() + static_cast<std::ptrdiff_t>(fixedCount);
        arguments.insert(arguments.end(), call.Arguments.begin(), rest);
        if (variadic)
            arguments.emplace_back(Base::List(rest, call.Arguments.end()));
        return method.Invoke(call.Target.AsObject(), arguments);
    };
    return made;
}

}  // namespace Zarel::Util
