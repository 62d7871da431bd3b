/*
 * Looks the parameter's value up in an index that the constructor builds once, then runs the
 * bodies from that case on until one jumps. Run and Start share the lookup and the handling of
 * jumps.
 */
#include "script/statements/SwitchStatement.h"

namespace Zarel::Util::VKX::Statements {
namespace {

/// A `continue` is meant for the loop around the switch.
Jump LeaveSwitch(Jump jump) {
    return jump.IsBreak() ? jump.ConsumeBreak() : jump;
}

}  // namespace

// defaultCaseIndex is initialized from cases, so cases must stay declared before it.
SwitchStatement::SwitchStatement(ExpressionPtr<> parameter, std::vector<CaseStatement> allCases)
    : parameter(std::move(parameter)), cases(std::move(allCases)), defaultCaseIndex(cases.size()) {
    // Later entries overwrite earlier ones: with the labels 1, 2, 1, the value 1 starts at index
    // 2.
    for (std::size_t index = 0; index < cases.size(); ++index)
        (cases[index].Label ? caseIndices[*cases[index].Label] : defaultCaseIndex) = index;
}

Jump SwitchStatement::Run(EvaluatorVariablesRef& context) const {
    for (const CaseStatement& next : CasesToRun(context))
        if (const Jump jump = next.Body->Run(context))
            return LeaveSwitch(jump);
    return {};
}

Base::Task SwitchStatement::Start(SteppedRun& run) const {
    for (const CaseStatement& next : CasesToRun(run.Context)) {
        const Base::Task task = next.Body->Start(run);
        co_yield task;
        if (run.Result)
            break;
    }
    run.Result = LeaveSwitch(run.Result);
}

std::span<const CaseStatement> SwitchStatement::CasesToRun(EvaluatorVariablesRef& context) const {
    const std::size_t* match = caseIndices.Find(parameter->GetUntypedValue(context));
    // With neither a match nor a default, the index equals cases.size() and the span is empty.
    return std::span(cases).subspan(match ? *match : defaultCaseIndex);
}

}  // namespace Zarel::Util::VKX::Statements
