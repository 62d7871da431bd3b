#pragma once

#include "base/Reflection.h"

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace Zarel::Util {

class EvaluatorVariables;

/// As a function's last parameter, receives all further arguments.
template <class T>
class Varargs {
public:
    /// Raises `CastError` for a value that does not convert; text never does, except to text.
    explicit Varargs(std::span<const Base::Variant> values) : values(values) {
        for (const Base::Variant& value : values)
            if ((std::is_arithmetic_v<T> && value.IsText()) || !value.TryTo<T>())
                throw Base::CastError("A " + value.GetType().Name + " is no " + Base::TypeOf<T>().Name);
    }

    std::size_t size() const { return values.size(); }
    T operator[](std::size_t index) const { return values[index].template To<T>(); }

private:
    std::span<const Base::Variant> values;
};

/// Something that a formula can call. Its parameters are, in this order and each optional: the context
/// (`EvaluatorVariables*`, which may be null), the result type that the formula asks for (`const Base::Type&`), the
/// fixed parameters, and `Varargs`.
struct EvaluatorFunction {
    struct Call {
        EvaluatorVariables* Context;
        const Base::Type& ResultType;
        const Base::Variant& Target;               ///< The object of a method.
        std::span<const Base::Variant> Arguments;  ///< The fixed ones, then the rest.
    };

    /// The shapes that are called with typed values and no argument list.
    using SimpleForm =
        std::variant<std::monostate, std::function<double()>, std::function<double(double)>,
                     std::function<double(double, double)>, std::function<double(double, double, double)>>;

    template <class Result, class... Parameters>
    static EvaluatorFunction Of(std::function<Result(Parameters...)> function);
    static EvaluatorFunction Of(const Base::Method& method);

    const Base::Type* ReturnType = nullptr;
    std::vector<const Base::Type*> FixedParameters;
    bool Variadic = false;
    std::function<Base::Variant(const Call&)> Invoke;
    SimpleForm Simple;

private:
    template <class Parameter>
    void AddParameter() {
        if constexpr (Base::Detail::IsInstanceOf<Parameter, Varargs>)
            Variadic = true;
        else if constexpr (!std::same_as<Parameter, EvaluatorVariables*> && !std::same_as<Parameter, Base::Type>)
            FixedParameters.push_back(&Base::TypeOf<Parameter>());
    }

    /// Takes what it uses off the front of the call's arguments.
    template <class Parameter>
    static decltype(auto) TakeArgument(Call& call) {
        if constexpr (std::same_as<Parameter, EvaluatorVariables*>)
            return call.Context;
        else if constexpr (std::same_as<Parameter, Base::Type>)
            return call.ResultType;
        else if constexpr (Base::Detail::IsInstanceOf<Parameter, Varargs>)
            return Parameter(call.Arguments);
        else
            return Base::Detail::ArgumentFrom<Parameter>(std::exchange(call.Arguments, call.Arguments.subspan(1))[0]);
    }
};

template <class Result, class... Parameters>
EvaluatorFunction EvaluatorFunction::Of(std::function<Result(Parameters...)> function) {
    EvaluatorFunction made{.ReturnType = &Base::TypeOf<Result>()};
    (made.AddParameter<std::remove_cvref_t<Parameters>>(), ...);
    if constexpr (sizeof...(Parameters) <= 3 &&
                  (std::same_as<Result, double> && ... && std::same_as<Parameters, double>))
        made.Simple.emplace<decltype(function)>(function);

    made.Invoke = [function]([[maybe_unused]] Call call) -> Base::Variant {
        // Braces make the arguments be taken from left to right.
        std::tuple<decltype(TakeArgument<std::remove_cvref_t<Parameters>>(call))...> arguments{
            TakeArgument<std::remove_cvref_t<Parameters>>(call)...};
        if constexpr (std::is_void_v<Result>) {
            std::apply(function, arguments);
            return {};
        } else {
            return Base::ToVariant(std::apply(function, arguments));
        }
    };
    return made;
}

}  // namespace Zarel::Util
