#pragma once

#include <memory>

namespace Zarel::Ui {

/// A step of a timeline. Times are in seconds. Main thread only.
class IAction {
public:
    virtual ~IAction() = default;

    /// Infinite for an action without a fixed end.
    virtual float Duration() const = 0;
    virtual float Elapsed() const = 0;

    /// Jumps to the end state.
    virtual void Finish() = 0;

    /// Advances by `dt` and says whether the action has finished. Its holder drops it then.
    virtual bool Update(float dt) = 0;

    /// Returns to the start, ready to run again.
    virtual void Rewind() = 0;
};

/// Empty means "no action", which joining and queuing pass over.
using ActionPtr = std::shared_ptr<IAction>;

/// Gives one of a row of actions its turn, and says whether it finished. If so, `dt` is lowered to what is left for the
/// next. A timed action does not run on no time; one of no length does.
bool TakeTurn(IAction& action, float& dt);

}  // namespace Zarel::Ui
