#pragma once

#include "base/Task.h"
#include "ui/actions/IAction.h"

namespace Zarel::Ui {

/// The base of actions that know their length beforehand.
class DurationAction : public IAction {
public:
    float Duration() const final { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    float Elapsed() const final { return elapsed; }
    void SetElapsed(float seconds) { elapsed = seconds; }

    /// Counts the time, up to `Duration`.
    bool Update(float dt) override;
    void Rewind() override { elapsed = 0; }
    void Finish() override { elapsed = duration; }

protected:
    explicit DurationAction(float duration) : duration(duration) {}

    /// From 0 to 1; 1 for an action of no length.
    float Progress() const { return duration == 0 ? 1 : elapsed / duration; }

private:
    float duration;
    float elapsed = 0;
};

using DurationActionPtr = std::shared_ptr<DurationAction>;

/// Runs the action without a runner, a step a frame. The task ends in the frame after the action has.
Base::Task AsFrameTask(DurationActionPtr action, bool ignoreTimeScale = false);

}  // namespace Zarel::Ui
