#pragma once

#include <memory>

namespace Zarel::Util {

class EvaluatorVariables;

/// The place of the context during one evaluation or one run of a program. It borrows the caller's context. If there
/// is none, the first assignment makes one, which lasts as long as this does.
class EvaluatorVariablesRef {
public:
    explicit EvaluatorVariablesRef(EvaluatorVariables* value = nullptr) : Value(value) {}

    EvaluatorVariables* Value;

    EvaluatorVariables& GetOrCreate();

private:
    std::shared_ptr<EvaluatorVariables> created;
};

}  // namespace Zarel::Util
