/*
 * Replays one inner action by rewinding it between loops, for a fixed count, without end, or while
 * a condition holds. `Update` spends a step's time loop by loop and hands each completed loop to
 * `CompleteLoop`, which decides whether to go on through the virtual `ResetLoop`. `Finish` has its
 * own loop and does not go through either of them.
 */
#include "ui/actions/RepeatAction.h"

#include "base/Errors.h"
#include "engine/core/Time.h"

#include <limits>

namespace Zarel::Ui {
namespace {

constexpr int Endless = -1;

}  // namespace

// A count of 0 starts out done, so the inner action is not run at all.
RepeatAction::RepeatAction(ActionPtr loop, int count) : loop(std::move(loop)), loopCount(count), done(count == 0) {
    if (!this->loop)
        throw Base::ArgumentError("A RepeatAction needs an action to repeat.");
}

float RepeatAction::Duration() const {
    const float length = loop->Duration();
    // A loop of no length gets one run a step, so the time its runs will take cannot be told from
    // its length.
    if (loopCount < 0 || length == 0)
        return std::numeric_limits<float>::infinity();
    // Three loops of 2 s with one done give 2 + 2 * 2 = 6.
    return previousTime + length * static_cast<float>(loopCount - loopsDone);
}

float RepeatAction::Elapsed() const {
    if (loop->Duration() != 0)
        return previousTime + loop->Elapsed();

    // Without a length, runs are counted as frames: 150 of them at a target of 60 make 2 whole
    // seconds. A rate of 0 or less gives 0.
    const int frameRate = Motor::Time::TargetFrameRate();
    const int wholeSeconds = frameRate > 0 ? loopsDone / frameRate : 0;
    return static_cast<float>(wholeSeconds);
}

bool RepeatAction::Update(float dt) {
    if (done)
        return true;

    const float length = loop->Duration();
    // Read before the step, which moves the inner clock.
    float needed = length - loop->Elapsed();
    loop->Update(dt);
    if (length <= 0) {
        CompleteLoop();
        return done;
    }

    // With a 1 s loop at 0.75 and a `dt` of 2.5, three loops complete and the fourth is left at
    // 0.25. The comparison is strict, so a step that lands exactly on the end leaves the loop for
    // the next step to complete.
    while (needed < dt) {
        previousTime += length;
        CompleteLoop();
        if (done)
            return true;
        dt -= needed;
        loop->Update(dt);
        needed = length;
    }
    return false;
}

void RepeatAction::CompleteLoop() {
    ++loopsDone;
    // The order matters: after the last counted loop, or if the inner action finished this one,
    // `ResetLoop` is not called and the inner action stays in its end state.
    done = done || (loopCount >= 0 && loopsDone >= loopCount) || !ResetLoop();
}

bool RepeatAction::ResetLoop() {
    loop->Rewind();
    return true;
}

void RepeatAction::Finish() {
    while (!done) {
        loop->Finish();
        // A negative count satisfies this at once, which is what stops an endless repeat after the
        // current loop.
        done = ++loopsDone >= loopCount;
        if (!done)
            loop->Rewind();
    }
}

void RepeatAction::Rewind() {
    loop->Rewind();
    loopsDone = 0;
    previousTime = 0;
    done = loopCount == 0;
}

ConditionalRepeatAction::ConditionalRepeatAction(ActionPtr loop, Base::Delegate<bool()> condition)
    : RepeatAction(std::move(loop), Endless), condition(std::move(condition)) {}

bool ConditionalRepeatAction::ResetLoop() {
    // The condition is first asked after one loop has run. A no leaves the inner action unrewound.
    return condition() && RepeatAction::ResetLoop();
}

std::shared_ptr<RepeatAction> RepeatActionAdditions::Repeat(ActionPtr action, int count) {
    return std::make_shared<RepeatAction>(std::move(action), count);
}

std::shared_ptr<RepeatAction> RepeatActionAdditions::RepeatForever(ActionPtr action) {
    return Repeat(std::move(action), Endless);
}

std::shared_ptr<ConditionalRepeatAction> RepeatActionAdditions::RepeatWhile(ActionPtr action,
                                                                            Base::Delegate<bool()> condition) {
    return std::make_shared<ConditionalRepeatAction>(std::move(action), std::move(condition));
}

}  // namespace Zarel::Ui
