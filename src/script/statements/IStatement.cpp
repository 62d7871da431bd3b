/*
 * Gives statements that never wait a stepped form that ends without yielding.
 */
#include "script/statements/IStatement.h"

namespace Zarel::Util {

Base::Task IStatement::Start(SteppedRun& run) const {
    run.Result = Run(run.Context);
    co_return;
}

}  // namespace Zarel::Util
