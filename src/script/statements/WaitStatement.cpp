/*
 * Pauses a stepped run for a time that is evaluated when the wait begins. A run that must finish
 * at once cannot pause, so it gets an error.
 */
#include "script/statements/WaitStatement.h"

#include "foundation/numbers/NumberUtil.h"

namespace Zarel::Util::VKX::Statements {

Jump WaitStatement::Run(EvaluatorVariablesRef&) const {
    throw Base::InvalidOperationError("Trying to wait outside of a coroutine indicates a possible infinite loop.");
}

Base::Task WaitStatement::Start(SteppedRun& run) const {
    const double seconds = duration ? NumberUtil::ZeroForNaN(duration->GetValue(run.Context)) : 0;
    co_yield Base::WaitForSeconds{static_cast<float>(seconds)};
}

}  // namespace Zarel::Util::VKX::Statements
