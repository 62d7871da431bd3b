#pragma once

#include "base/Services.h"
#include "engine/core/Log.h"
#include "script/IEvaluatorExpression.h"
#include "support/script/Hero.h"

#include <cstdlib>

namespace Testing {

/// A silent world for one input of a fuzzer, with something for text to refer to.
struct FormulaSandbox {
    FormulaSandbox() {
        Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
        Introduce(Player, *Context);
        Context->SetVariable("x", 3);
        Context->SetVariable("y", "x * 2");
    }

    /// A tree may raise one of our errors, unless it claims to be constant; it may never break its declared type.
    void Evaluate(const Zarel::Util::ExpressionPtr<>& tree) {
        if (!tree)
            return;
        try {
            const Base::Variant value = tree->GetUntypedValue(Context.get());
            const Base::Type& declared = tree->GetReturnType();
            if (declared.Sort == Base::Type::Category::Scalar && value.GetType() != declared)
                std::abort();
        } catch (const Base::Error&) {
            if (tree->IsConstant())
                throw;
        }
    }

    Base::Services Services;
    Hero Player;
    std::shared_ptr<Zarel::Util::EvaluatorVariables> Context = std::make_shared<Zarel::Util::EvaluatorVariables>();
};

}  // namespace Testing
