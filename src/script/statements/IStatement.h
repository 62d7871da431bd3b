#pragma once

#include "base/Task.h"
#include "script/EvaluatorVariablesRef.h"

#include <memory>

namespace Zarel::Util {

/// A `break` or a `continue` on its way up to the loop or switch that uses it up; or nothing.
struct Jump {
    enum class Type { None, Break, Continue };

    Type Kind = Type::None;
    int BreakCount = 0;  ///< How many levels a break leaves; less than 1 counts as 1.

    explicit operator bool() const { return Kind != Type::None; }
    bool IsBreak() const { return Kind == Type::Break; }

    /// What is left of a break after one level.
    Jump ConsumeBreak() const { return BreakCount < 2 ? Jump() : Jump{Type::Break, BreakCount - 1}; }
};

/// What the statements of one frame-stepped run share.
struct SteppedRun {
    EvaluatorVariablesRef Context;
    Jump Result;  ///< Of the statement that ended last.
    int PassesSincePause = 0;
};

/// A statement never changes, so any number of runs can share it.
class IStatement {
public:
    virtual ~IStatement() = default;

    /// Runs to the end at once.
    virtual Jump Run(EvaluatorVariablesRef& context) const = 0;

    /// A task that yields waits, and the tasks of inner statements to be run in place. The statement and the run must
    /// outlive it. By default it does what `Run` does.
    virtual Base::Task Start(SteppedRun& run) const;
};

using StatementPtr = std::shared_ptr<const IStatement>;

}  // namespace Zarel::Util
