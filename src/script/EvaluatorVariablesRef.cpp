/*
 * Makes a context on first demand; later calls return the same one, because Value then points to
 * it.
 */
#include "script/EvaluatorVariablesRef.h"

#include "script/EvaluatorVariables.h"

namespace Zarel::Util {

EvaluatorVariables& EvaluatorVariablesRef::GetOrCreate() {
    if (!Value) {
        created = std::make_shared<EvaluatorVariables>();
        Value = created.get();
    }
    return *Value;
}

}  // namespace Zarel::Util
