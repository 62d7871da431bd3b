/*
 * Times seven short formulas in the expression parser of this code base and in muparser, with the
 * same three variables. An index into one shared list picks the formula, so equal arguments of the
 * two benchmarks can be compared. Before its timed loop the first benchmark checks its value
 * against muparser's, and afterwards it fails if evaluating allocated memory.
 */
#include "Allocations.h"
#include "script/EvaluatorVariables.h"
#include "script/ExpressionParser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>

namespace Zarel::Util {
namespace {

constexpr const char* Formulas[] = {
    "level * 25 + 100",
    "(gold - 3 * gems) / (level + 1) + gold * gems",
    "level >= 5 && gold < 1000 || gems == 0",
    "level > 10 ? gold * 2 : level > 5 ? gold + gems : 1",
    "@floor(@sqrt(gold) * level) + @max(gems, 2)",
    "@clamp(gold / level, gems, 100)",
    "gems = level + gold",
};

struct Player {
    double Level = 7;
    double Gold = 420;
    double Gems = 3;
};

/// The same formula in muparser, which compiles to optimised bytecode and reads its variables through pointers.
struct Peer {
    // The parser keeps the addresses of this object's own values, so a Peer must stay where it was
    // built.
    explicit Peer(std::string formula) {
        Parser.DefineVar("level", &Values.Level);
        Parser.DefineVar("gold", &Values.Gold);
        Parser.DefineVar("gems", &Values.Gems);
        // muparser has sqrt and max built in, but not floor and clamp. The plus sign turns each
        // lambda into the plain function pointer that DefineFun takes.
        Parser.DefineFun(
            "floor", +[](double a) { return std::floor(a); });
        Parser.DefineFun(
            "clamp", +[](double a, double low, double high) { return std::clamp(a, low, high); });
        std::erase(formula, '@');
        Parser.SetExpr(formula);
    }

    Player Values;
    mu::Parser Parser;
};

void EvaluateFormula(benchmark::State& state) {
    const char* formula = Formulas[state.range(0)];
    EvaluatorVariables context;
    context.SetVariable("level", Player().Level);
    context.SetVariable("gold", Player().Gold);
    context.SetVariable("gems", Player().Gems);
    const auto function = ExpressionParser::ParseInfixToFunction<double>(formula, true);
    // Compared exactly, with no tolerance. The nested conditional, for instance, must give 423 in
    // both: level 7 is not above 10 but is above 5, so it is 420 + 3.
    if (function(&context) != Peer(formula).Parser.Eval())
        state.SkipWithError("The value differs from muparser's");

    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(function(&context));
    if (Bench::Allocations() != before)
        state.SkipWithError("Evaluating allocated");
    state.SetLabel(formula);
}
// DenseRange includes its upper end, hence the 1 taken off: the indices are 0 to 6.
BENCHMARK(EvaluateFormula)->DenseRange(0, std::size(Formulas) - 1);

void EvaluateFormulaWithMuparser(benchmark::State& state) {
    const Peer peer(Formulas[state.range(0)]);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(peer.Parser.Eval());
}
BENCHMARK(EvaluateFormulaWithMuparser)->DenseRange(0, std::size(Formulas) - 1);

}  // namespace
}  // namespace Zarel::Util
