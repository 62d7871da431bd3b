#pragma once

#include "script/VariableValue.h"

#include <memory>
#include <string>

namespace Zarel::Util {

/// One variable of one store. A formula keeps the cell it read last, and so need not look the name up again for as long
/// as the cell says that it is in the right store.
class VariableCell : public std::enable_shared_from_this<VariableCell> {
public:
    VariableCell(std::string name, const EvaluatorVariables& store, bool global)
        : name(std::move(name)), store(&store), global(global) {}

    bool Reserved = false;

    /// No context stands for the global store.
    bool IsIn(const EvaluatorVariables* context) const { return context ? store == context : global; }
    /// From now on it is in no store.
    void Detach();

    double Read(EvaluatorVariablesRef& context) { return computed || evaluating ? Compute(context) : number; }
    VariableValuePtr Value() const;

    void Set(VariableValuePtr value);
    void Set(double value) {
        number = value;
        computed.reset();
    }

private:
    double Compute(EvaluatorVariablesRef& context);

    std::string name;
    const EvaluatorVariables* store;
    bool global;
    bool evaluating = false;
    double number = 0;
    VariableValuePtr computed;  ///< Null while it holds a plain number.
};

}  // namespace Zarel::Util
