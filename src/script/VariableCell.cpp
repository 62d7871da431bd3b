#include "script/VariableCell.h"

#include "base/ScopeExit.h"
#include "base/Services.h"
#include "foundation/Log.h"
#include "script/Limits.h"

namespace Zarel::Util {
namespace {

/// What the outermost read in progress has used up. Depth guards the stack, and the count of nodes guards against
/// equations that each read the next one twice.
class ReadChain {
public:
    bool TryEnter(TreeSize size) {
        if (depth == 0)
            nodes = 0;
        if (depth + size.Depth > VKX::MaxChainDepth || nodes + size.Nodes > VKX::MaxChainNodes)
            return false;
        depth += size.Depth;
        nodes += size.Nodes;
        return true;
    }

    void Leave(TreeSize size) { depth -= size.Depth; }

private:
    int depth = 0;
    int nodes = 0;
};

}  // namespace

void VariableCell::Detach() {
    store = nullptr;
    global = false;
    // An equation can hold this very cell.
    computed.reset();
}

VariableValuePtr VariableCell::Value() const {
    return computed ? computed : std::make_shared<VariableValue::ConstantVariableValue>(number);
}

void VariableCell::Set(VariableValuePtr value) {
    if (value->IsConstant())
        Set(value->CurrentValue());
    else
        computed = std::move(value);
}

double VariableCell::Compute(EvaluatorVariablesRef& context) {
    ReadChain& chain = Base::Services::Get<ReadChain>();
    if (evaluating || !chain.TryEnter(computed->Size())) {
        Log::W("loop detected evaluating variable \"{0}\"", name);
        return 0;
    }

    // The computation may replace this variable's value, or remove the variable.
    const std::shared_ptr<VariableCell> self = shared_from_this();
    const VariableValuePtr value = computed;
    evaluating = true;
    const Base::ScopeExit leave([&] {
        evaluating = false;
        chain.Leave(value->Size());
    });
    return value->GetCurrentValue(context);
}

}  // namespace Zarel::Util
