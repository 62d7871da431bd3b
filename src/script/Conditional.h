#pragma once

#include "foundation/json/JSONObject.h"
#include "script/EvaluatorFunc.h"

#include <memory>
#include <optional>
#include <string>

namespace Zarel::Util {

/// A yes-or-no condition inside a JSON object of content. With no formula it holds; with a broken one it does not, so
/// that broken content stays hidden.
class Conditional {
public:
    Conditional() = default;

    /// Reads the infix text under "evaluator", or else the postfix text under "_internal_rpn".
    explicit Conditional(const JSONObject& obj);

    /// The context of the formula; without one it reads the global variables.
    std::shared_ptr<EvaluatorVariables> ConditionalVariables;

    /// Errors raised by the formula pass on.
    bool Evaluate() const;

    /// The object, with the postfix text added.
    [[nodiscard]] JSONObject ToJSON(JSONObject obj = {}) const;

    const std::optional<std::string>& RPNExpression() const { return rpnExpression; }
    bool operator==(const Conditional& other) const { return rpnExpression == other.rpnExpression; }

private:
    std::optional<std::string> rpnExpression;
    EvaluatorFunc<double> expression;
};

}  // namespace Zarel::Util

template <>
struct std::hash<Zarel::Util::Conditional> {
    std::size_t operator()(const Zarel::Util::Conditional& conditional) const {
        return std::hash<std::string>()(conditional.RPNExpression().value_or("rpn"));
    }
};
