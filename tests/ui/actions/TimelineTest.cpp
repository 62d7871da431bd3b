/*
 * Steps action timelines through a test world and checks what ran, in which order and for how
 * long. Most tests queue actions on an `ActionRunner`, advance it by world steps or by skipping to
 * a break point, and compare the letters that callbacks left in `ran` with an expected string.
 * Others update actions by hand, without a runner, to pin down groups, repeats, lazy actions and
 * easing curves. Timelines are built with operators: `+` chains, `&` runs side by side, `*`
 * repeats, and a bare number in a chain is a wait in seconds.
 */
#include "base/Errors.h"
#include "engine/core/Time.h"
#include "support/engine/World.h"
#include "ui/actions/WaitUntilSignaledAction.h"
#include "ui/tweens/Tweens.h"

#include <gmock/gmock.h>

namespace Zarel::Ui {
namespace {

using Motor::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

class Timeline : public testing::Test {
protected:
    /// A step that adds its letter to `ran`.
    DurationActionPtr Note(char letter) {
        return Do([this, letter] { ran += letter; });
    }

    // Declared before `world` so that it is destroyed after it: queued callbacks hold `this` and
    // append to this string.
    std::string ran;
    Testing::World world;
    ActionRunner& runner = world.Add<ActionRunner>();
};

// However time is cut up, the letters and the final transform must agree. The timeline lasts 0.8 +
// 0.3 + 0.5 + 0.1 = 1.7 seconds, as the scaling of 0.8 runs alongside the first 0.6.
TEST_F(Timeline, EndsAlikeWithSteadyFramesRaggedFramesAndSkips) {
    // The 1.9 is longer than the whole timeline, so a single frame has to carry leftover time
    // across several actions.
    const std::vector<float> ragged{0, 0.001f, 0.37f, 0.016f, 0, 0, 1.9f, 0.05f};
    const std::map<std::string, std::function<void(std::size_t)>> ways{
        {"steady", [&](std::size_t) { world.Step(1.0f / 30); }},
        {"ragged", [&](std::size_t frame) { world.Step(ragged[frame % ragged.size()]); }},
        {"skipped", [&](std::size_t) { runner.FinishToNextBreakPoint(); }},
        {"skipped in mid-flight",
         [&](std::size_t frame) { frame % 4 == 3 ? runner.FinishToNextBreakPoint() : world.Step(0.13f); }},
    };
    for (const auto& [way, advance] : ways) {
        SCOPED_TRACE(way);
        ran.clear();
        Motor::Transform& card = Motor::SceneObject::Create("Card").GetTransform();
        runner.AddAction(0.2f + EaseOut(MoveTo(card, 0.4f, {3, 0.7f, 0}, Space::World) + Note('a')));
        runner.AddAction(EasePolynomial(ScaleTo(card, 0.8f, Vector3(0.3f)), 4) + Note('b'), Join::WithLast);
        runner.AddBreakPoint();
        // The position must be read after the first move has ended at (3, 0.7, 0), so that moving
        // by it gives (6, 1.4, 0). Without `Lazy` it would be read while the queue is being
        // filled.
        runner.AddAction(Lazy([&] { return EaseIn(MoveBy(card, 0.3f, card.Position(), Space::World)) + Note('c'); }));
        runner.AddAction((MoveBy(card, 0.25f, {0, 0, 1}, Space::Local) + Note('d')) * 2);
        runner.AddBreakPoint();
        // 'f' is queued while the timeline runs, when 'e' already stands in the queue, so it comes
        // last.
        runner.AddAction([&] { runner.AddAction(0.1f + Note('f')); });
        runner.AddAction(Note('e'));

        // The limit makes a stuck timeline fail instead of hanging the test; at 1/30 a frame, 1.7
        // seconds need little more than 50 frames.
        for (std::size_t frame = 0; frame < 200 && runner.Count() > 0; ++frame)
            advance(frame);
        EXPECT_EQ(runner.Count(), 0);
        EXPECT_EQ(ran, "abcddef");
        EXPECT_EQ(card.Position(), Vector3(6, 1.4f, 2));
        EXPECT_EQ(card.LocalScale(), Vector3(0.3f));
    }
}

TEST_F(Timeline, LeftoverTimeGoesToTheNextActionAndNoTimeRunsOnlyCallbacks) {
    const auto last = Wait(1);
    runner.AddAction(Note('a'));
    runner.AddAction(Wait(0.5f) + Note('b') + 0.5f);
    runner.AddAction(Note('c'));
    runner.AddAction(last);
    world.Step(0);
    EXPECT_EQ(ran, "a");
    world.Step(0.25f);
    // Of 1.25 seconds in total the chain uses 1.0; the remaining 0.25 passes through 'c', which
    // takes no time, into `last`.
    world.Step(1);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(last->Elapsed(), 0.25f);
}

TEST_F(Timeline, AnActionThatEndsSoonerThanItSaidLeavesNoDebt) {
    // The condition is false from the start, so these repeats stop early. Both letters are due
    // within a second, so what follows must be timed by what really ran, not by the length
    // announced.
    const auto endless = [] { return RepeatWhile(Wait(0.1f), [] { return false; }); };
    runner.AddAction(endless());
    runner.AddAction(endless() + Wait(0.1f) + Note('a'));
    runner.AddWait(0.1f);
    runner.AddAction(Note('b'));
    world.StepFor(1);
    EXPECT_EQ(ran, "ab");
}

TEST_F(Timeline, WhatACallbackQueuesWaitsAFrameUnlessTheRunnerIsParallel) {
    for (const bool parallel : {false, true}) {
        ran.clear();
        runner.RunInParallel = parallel;
        runner.AddAction([&] { runner.AddAction(Note('a')); });
        world.Step();
        // A parallel pass still reaches an entry added while it is under way; a serial one leaves
        // it for the next frame.
        EXPECT_EQ(ran, parallel ? "a" : "");
        world.Step();
        EXPECT_EQ(ran, "a");
    }
}

TEST_F(Timeline, CallbacksMayEmptyAndRefillTheirQueue) {
    for (const std::string_view way : {"serial", "parallel", "skipped"}) {
        SCOPED_TRACE(way);
        ran.clear();
        runner.RunInParallel = way == "parallel";
        runner.AddAction(Note('a'));
        // 64 characters are too many for the usual small-string buffer and live on the heap.
        // Reading them after the queue was emptied and refilled needs the running callback to be
        // kept alive until it returns.
        runner.AddAction(Do([&, captured = std::string(64, 'b')] {
                             runner.RemoveAllActions();
                             for (int i = 0; i < 20; ++i)
                                 runner.AddAction(Note('d'));
                             ran += captured.back();
                         }) +
                         Note('c'));
        // 'x' is dropped by `RemoveAllActions`, whereas 'c' still runs because its chain is
        // already under way.
        runner.AddAction(Note('x'));
        way == "skipped" ? runner.FinishToNextBreakPoint() : world.StepFrames(2);
        EXPECT_EQ(ran, "abc" + std::string(20, 'd'));
    }
}

TEST_F(Timeline, AParallelPassKeepsItsPlaceWhenEntriesGo) {
    runner.RunInParallel = true;
    const ActionPtr before = Wait(9);
    const ActionPtr after = Note('x');
    // Declared first so that the callback can refer to its own action; a captured copy would make
    // the action own itself.
    ActionPtr self;
    self = Do([&] {
        for (const ActionPtr& action : {before, self, after})
            EXPECT_TRUE(runner.RemoveAction(action));
    });
    const ActionPtr survivor = Wait(9);
    // `self` removes an entry before it, itself and one after it. The pass must neither miss 'a'
    // nor step `survivor` twice.
    for (const ActionPtr& action : {survivor, before, self, after, ActionPtr(Note('a'))})
        runner.AddAction(action);
    world.Step(1);
    EXPECT_EQ(ran, "a");
    EXPECT_THAT(runner.GetActions(), ElementsAre(survivor));
    EXPECT_EQ(survivor->Elapsed(), 1);
    EXPECT_FALSE(runner.RemoveAction(before));
}

TEST_F(Timeline, ACallbackMaySkipItsOwnTimelineAndStillRunsOnce) {
    for (const bool parallel : {false, true}) {
        ran.clear();
        runner.RunInParallel = parallel;
        // Finishes the runner that is in the middle of running this very callback, so 's' would
        // appear twice if the action were started again.
        const auto skip = [&] {
            ran += 's';
            runner.FinishToNextBreakPoint();
        };
        runner.AddAction((Do(skip) + 1.0f + Note('a')) & (1.0f + Note('b')));
        runner.AddAction(Note('c'));
        world.Step();
        EXPECT_EQ(ran, "sabc");
        EXPECT_EQ(runner.Count(), 0);
    }
}

TEST_F(Timeline, GroupsMayGrowFromInsideTheirOwnStep) {
    // Enough children to move a group's storage while one of its children is running.
    constexpr int Added = 40;
    // The callbacks reach their groups through these variables by reference, so both must exist
    // before the actions are built.
    std::shared_ptr<SequenceAction> sequence;
    std::shared_ptr<CompositeAction> group;
    sequence = InSequence({Do([&] {
        for (int i = 0; i < Added; ++i)
            sequence->Then(Note('s'));
    })});
    group = Together({Do([&] {
        for (int i = 0; i < Added; ++i)
            group->And(Note('g'));
    })});
    runner.AddAction(sequence);
    runner.AddAction(group);
    world.Step();
    EXPECT_EQ(ran, std::string(Added, 's') + std::string(Added, 'g'));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(Timeline, SkippingStopsAtBreakPoints) {
    runner.AddBreakPoint();
    EXPECT_EQ(runner.Count(), 0);
    runner.AddAction(1.0f + Note('a'));
    runner.AddBreakPoint();
    runner.AddBreakPoint();
    runner.AddAction(Note('b'), Join::WithLast);
    ASSERT_EQ(runner.Count(), 4);

    runner.Finishable = false;
    runner.FinishToNextBreakPoint();
    EXPECT_EQ(runner.Count(), 4);
    runner.Finishable = true;
    // Runs 'a' and uses up the first break point, which leaves the second one and 'b'.
    runner.FinishToNextBreakPoint();
    runner.AddBreakPoint();  // The head is one.
    EXPECT_EQ(runner.Count(), 2);
    runner.FinishToNextBreakPoint();
    EXPECT_EQ(ran, "a");
}

TEST_F(Timeline, AFailingCallbackEndsOnlyItsFrame) {
    runner.AddAction([] { throw Base::IOError("broken step"); });
    runner.AddAction(Note('a'));
    world.Step();
    EXPECT_EQ(ran, "");
    world.Step();
    EXPECT_EQ(ran, "a");
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("broken step")));
}

TEST_F(Timeline, StandsStillWhileDisabledAndMayIgnoreTheTimeScale) {
    const auto wait = Wait(9);
    runner.AddAction(wait);
    Motor::Time::SetScale(0.5f);
    world.Step(1);
    runner.UnscaledTime = true;
    world.Step(1);
    runner.SetEnabled(false);
    world.Step(1);
    // One second at half scale, one unscaled and one while disabled: 0.5 + 1 + 0.
    EXPECT_EQ(wait->Elapsed(), 1.5f);
}

TEST_F(Timeline, AnObjectGetsARunnerForAsLongAsItNeedsOne) {
    auto& object = Motor::SceneObject::Create("Card");
    AddWait(object, 0.5f);
    AddAction(object.GetTransform(), Note('a'));
    ASSERT_EQ(object.GetComponents<ActionRunner>().size(), 1u);

    // Delayed calls come after the updates, when the first runner has disposed of itself but is still there.
    runner.CallLater([&] { AddAction(object, Note('b')); }, 0.5f);
    world.StepFrames(2, 0.5f);
    EXPECT_EQ(ran, "ab");
    EXPECT_FALSE(object.GetComponent<ActionRunner>());

    // With two runners on one object, the one added later is chosen.
    const auto& later = runner.Object().AddComponent<ActionRunner>();
    EXPECT_EQ(&GetActionRunner(runner), &later);
}

TEST_F(Timeline, AFrameTaskStepsAtOnceAndEndsAFrameAfterItsAction) {
    // Gives the current frame a length of 0.5, which the task uses in its immediate first step;
    // one more such frame completes the wait.
    world.Step(0.5f);
    const Base::Task task = runner.StartTask(AsFrameTask(1.0f + Note('a')));
    world.Step(0.5f);
    EXPECT_EQ(ran, "a");
    EXPECT_FALSE(task.Done());
    world.Step(0.5f);
    EXPECT_TRUE(task.Done());
}

TEST_F(Timeline, JoiningExtendsAnExistingGroup) {
    const auto sequence = Note('b') + Note('c');
    EXPECT_EQ(Note('a') + sequence + 2.0f, sequence);
    const auto group = sequence & Wait(3);
    // 'd' joins at the end of the group, not in front, so the sequence writes "abc" before it. The
    // null adds nothing, and the longest of the three children sets the length.
    EXPECT_EQ(Note('d') & group & nullptr, group);
    EXPECT_EQ(group->Count(), 3);
    EXPECT_EQ(group->Duration(), 3);

    EXPECT_FALSE(group->Update(1));
    group->And(Note('e'));
    sequence->Then(Note('f'));
    EXPECT_TRUE(world.Logged("CompositeAction that has already started"));
    EXPECT_TRUE(world.Logged("SequenceAction that has already started"));
    // Late additions are logged but still run: first the sequence's 'f', then the group's 'e'.
    group->Finish();
    EXPECT_EQ(ran, "abcdfe");
    EXPECT_THROW(group->Rewind(), Base::InvalidOperationError);
}

// A runner that completes actions at once and then waits out their length, as the table's does with animations off,
// reads that length after `Finish`.
TEST_F(Timeline, AFinishedGroupIsAsLongAsWhatItHeldTurnedOutToBe) {
    // A lazy action has length 0 until it is built, so its 2 seconds count only afterwards: 3 + 2
    // + 0.5 = 5.5 in a chain, and the longer of 3 and 2 side by side.
    const auto built = [] { return Lazy([] { return Wait(2); }); };
    const auto sequence = InSequence({Wait(1) * 3, built(), Wait(0.5f)});
    const auto group = Together({Wait(1) * 3, built()});
    const auto endless = InSequence({Wait(1) * -1, Wait(1)});
    for (const ActionPtr& action : {ActionPtr(sequence), ActionPtr(group), ActionPtr(endless)})
        action->Finish();
    EXPECT_EQ(sequence->Duration(), 5.5f);
    EXPECT_EQ(sequence->Elapsed(), 5.5f);
    EXPECT_EQ(group->Duration(), 3);
    EXPECT_EQ(endless->Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(Timeline, RepeatsRunThroughAsManyLoopsAsAStepHolds) {
    const auto thrice = (0.5f + Note('a')) * 3;
    EXPECT_EQ(thrice->Duration(), 1.5f);
    // 1.25 holds two loops of 0.5 and leaves 0.25 in the third.
    EXPECT_FALSE(thrice->Update(1.25f));
    EXPECT_EQ(ran, "aa");
    EXPECT_EQ(thrice->Elapsed(), 1.25f);
    EXPECT_TRUE(thrice->Update(9));
    thrice->Rewind();
    thrice->Finish();
    EXPECT_EQ(ran, "aaaaaa");

    ran.clear();
    const auto instant = Note('b') * 2;
    // A loop that takes no time runs once per update, however long the step.
    EXPECT_FALSE(instant->Update(9));
    EXPECT_TRUE(instant->Update(9));
    EXPECT_TRUE((Note('x') * 0)->Update(1));
    // Both counts stand for endless, where `Finish` runs the body once and returns.
    for (const int endless : {-1, std::numeric_limits<int>::max()})
        (Note('c') * endless)->Finish();
    EXPECT_EQ(ran, "bbcc");
}

TEST_F(Timeline, ALazyStepIsBuiltOnceForEachRun) {
    int built = 0;
    const ActionPtr lazy = Lazy([&] { return Wait(static_cast<float>(++built)); });
    EXPECT_EQ(lazy->Duration(), 0);
    EXPECT_FALSE(lazy->Update(0.5f));
    lazy->Finish();
    lazy->Rewind();
    EXPECT_TRUE(EaseIn(lazy)->Update(0.01f));
    EXPECT_EQ(lazy->Elapsed(), 2);
    EXPECT_TRUE(Lazy([] { return nullptr; })->Update(0));
}

TEST_F(Timeline, WaitsHoldUntilReleasedOrSkipped) {
    auto& animator = world.Add<Motor::Animator>();
    const auto signal = std::make_shared<WaitUntilSignaledAction>(
        animator, [&] { ran += 's'; }, "Skip");
    bool ready = false;
    runner.AddAction(WaitUntil([&] { return ready; }) + Note('a') + signal + Note('b') + signal + Note('c'));
    // Set before its wait is reached, the signal still lets the first use through, without 's' or
    // the trigger. It is spent by then, so the second use of the same action holds.
    signal->Signaled = true;
    world.StepFrames(3);
    EXPECT_EQ(ran, "");
    ready = true;
    world.StepFrames(3);
    EXPECT_EQ(ran, "ab");
    EXPECT_FALSE(animator.TriggerPending("Skip"));
    runner.FinishToNextBreakPoint();
    EXPECT_EQ(ran, "absc");
    EXPECT_TRUE(animator.TriggerPending("Skip"));
}

TEST(Easing, CurvesPassThroughTheirKnownPoints) {
    const auto innerTimeAt = [](float time, auto ease) {
        const auto inner = Wait(2);
        ease(inner)->Update(2 * time);
        return inner->Elapsed() / 2;
    };
    const auto quartic = [](ActionPtr action) { return EasePolynomial(std::move(action), 4); };
    EXPECT_FLOAT_EQ(innerTimeAt(0.5f, EaseOut), 0.78125f);
    EXPECT_FLOAT_EQ(innerTimeAt(0.5f, EaseIn), 0.21875f);
    EXPECT_FLOAT_EQ(innerTimeAt(0.25f, EaseInEaseOut), 0.184375f);
    // 0.5 * (2 * 0.25)^4 = 0.03125; the upper half mirrors it, giving 1 - 0.03125 at 0.75.
    EXPECT_FLOAT_EQ(innerTimeAt(0.25f, quartic), 0.03125f);
    EXPECT_FLOAT_EQ(innerTimeAt(0.75f, quartic), 0.96875f);
}

TEST(Easing, NeverRunsBackwardsAndRunsACallbackOnceWhateverTheCurve) {
    int calls = 0;
    const auto inner = std::make_shared<RunnableAction>([&] { ++calls; }, 1.0f);
    // The curve falls from 1 to 0: it gives 0.75 at first and 0.5 next, but the inner action stays
    // at 0.75. At the end it completes although the curve says 0.
    const auto falling = Ease(inner, [](float t) { return 1 - t; });
    falling->Update(0.25f);
    falling->Update(0.25f);
    EXPECT_EQ(inner->Elapsed(), 0.75f);
    EXPECT_TRUE(falling->Update(0.5f));
    EXPECT_EQ(calls, 1);

    falling->Rewind();
    EXPECT_TRUE(EaseOut(inner)->Update(1));
    EXPECT_EQ(calls, 2);
}

TEST(Easing, RefusesCurvesThatDoNotRiseFromZeroToOne) {
    using testing::ThrowsMessage;
    // {0.1, 2} breaks the rule for both ends, and the start is the one reported.
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{0}, "at least 2"}, {{0.1f, 2}, "must be 0"}, {{0, 2}, "must be 1"}, {{0, 0.5f, 0.4f, 1}, "monotonically"}};
    for (const auto& bad : cases)
        EXPECT_THAT([&] { DistortTimeAction::BezierEaseFunction(bad.first); },
                    ThrowsMessage<Base::ArgumentError>(HasSubstr(bad.second)));
    EXPECT_NO_THROW(DistortTimeAction::BezierEaseFunction({0, 0.5f, 0.5f, 1}));
    EXPECT_THAT([] { EasePolynomial(Wait(1), -1.5f); },
                ThrowsMessage<Base::ArgumentError>("Bad power -1.5; powers must be positive"));
    // NaN compares false with any number, so a plain `power <= 0` would let it pass.
    EXPECT_THROW(EasePolynomial(Wait(1), NAN), Base::ArgumentError);
}

}  // namespace
}  // namespace Zarel::Ui
