#pragma once

namespace Zarel::Util::EvaluatorFunctions {

/// The registry calls this when it is first used.
void AddBuiltInFunctions();

}  // namespace Zarel::Util::EvaluatorFunctions
