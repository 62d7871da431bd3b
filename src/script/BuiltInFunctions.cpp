#include "script/BuiltInFunctions.h"

#include "engine/core/Random.h"
#include "foundation/numbers/MathUtilities.h"
#include "foundation/numbers/Mathd.h"
#include "script/EvaluatorFunctions.h"

#include <cmath>
#include <limits>

namespace Zarel::Util::EvaluatorFunctions {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

template <class Signature>
void AddPure(std::initializer_list<std::pair<std::string_view, std::function<Signature>>> functions) {
    for (const auto& [name, function] : functions)
        AddFunction(name, function, true);
}

double Sign(double a) {
    return std::isnan(a) ? NaN : (a > 0) - (a < 0);
}

double Logarithm(double a, double base) {
    if (base == 1 || (a != 1 && (base == 0 || base == Infinity)))
        return NaN;
    return std::log(a) / std::log(base);
}

/// The first argument is an index into the others.
double Switch(Varargs<double> arguments) {
    if (arguments.size() < 2)
        return NaN;
    return arguments[1 + std::min(Base::TruncateSaturating<std::size_t>(arguments[0]), arguments.size() - 2)];
}

}  // namespace

void AddBuiltInFunctions() {
    const auto random = []() -> double { return Motor::Random::Value(); };
    AddFunction("@rand", random, false);
    AddPure<double(double)>({
        {"@abs", [](double a) { return std::abs(a); }},
        {"@floor", [](double a) { return std::floor(a); }},
        {"@ceil", [](double a) { return std::ceil(a); }},
        {"@sqrt", [](double a) { return std::sqrt(a); }},
        {"@sin", [](double a) { return std::sin(a); }},
        {"@cos", [](double a) { return std::cos(a); }},
        {"@tan", [](double a) { return std::tan(a); }},
        {"@asin", [](double a) { return std::asin(a); }},
        {"@acos", [](double a) { return std::acos(a); }},
        {"@atan", [](double a) { return std::atan(a); }},
        {"@exp", [](double a) { return std::exp(a); }},
        {"@sign", &Sign},
        {"@round", &Base::RoundHalfToEven},
        {"@log10", [](double a) { return std::log10(a); }},
        {"@ln", [](double a) { return std::log(a); }},
        {"@isNaN", [](double a) { return std::isnan(a); }},
        {"@isInfinity", [](double a) { return std::isinf(a); }},
        {"@isPositiveInfinity", [](double a) { return a == Infinity; }},
        {"@isNegativeInfinity", [](double a) { return a == -Infinity; }},
        {"@gamma", &MathUtilities::Gamma},
        {"@logGamma", &MathUtilities::LogGamma},
    });
    AddPure<double(double, double)>({
        {"@min", [](double a, double b) { return a < b || std::isnan(a) ? a : b; }},
        {"@max", [](double a, double b) { return a > b || std::isnan(a) ? a : b; }},
        {"@atan2", [](double a, double b) { return std::atan2(a, b); }},
        {"@log", &Logarithm},
        {"@pingPong", &Mathd::PingPong},
        {"@repeat", &Mathd::Repeat},
        {"@roundMult", &MathUtilities::RoundMultiple},
    });
    AddPure<double(double, double, double)>({
        {"@clamp", &Mathd::Clamp},
        {"@lerp", &Mathd::Lerp},
        {"@inverseLerp", &Mathd::InverseLerp},
    });
    AddFunction("@switch", &Switch, true);
}

}  // namespace Zarel::Util::EvaluatorFunctions
