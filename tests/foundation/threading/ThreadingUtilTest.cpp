#include "foundation/threading/ThreadingUtil.h"

#include "base/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/threading/MultiCallbackTaskPerformer.h"
#include "foundation/threading/ThreadingUtilBehaviour.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Dispatcher : public testing::Test {
protected:
    static constexpr float Tick = 0.25f;

    Base::Action Note(char mark) {
        return [this, mark] { ran += mark; };
    }

    Base::Task NoteEveryFrame(char mark) {
        while (true) {
            ran += mark;
            co_yield Base::NextFrame{};
        }
    }

    Base::Task Around(char mark, Base::Wait wait) {
        ran += mark;
        co_yield wait;
        ran += mark;
    }

    /// What has run so far and in the next frames, with a dot for the end of each.
    std::string Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(Tick);
            ran += '.';
        }
        return std::exchange(ran, {});
    }

    Testing::World world;
    ThreadingUtil& dispatcher = ThreadingUtil::Instance();
    std::string ran;
};

TEST_F(Dispatcher, QueuedWorkRunsInOrderInTheNextPumpAndDelaysCountFromThere) {
    dispatcher.RunOnMotorMainThread(Note('d'), 2 * Tick);
    dispatcher.RunOnMotorMainThread(Note('a'));
    dispatcher.RunOnMotorMainThread([&] { dispatcher.RunOnMotorMainThread(Note('c')); });
    dispatcher.RunOnMotorMainThread(Around('b', Base::NextFrame{}));
    dispatcher.RunOnMotorMainThread(Note('!'), ThreadingUtil::Completion::Wait);
    dispatcher.RunOnMotorMainThread(nullptr, ThreadingUtil::Completion::Wait);

    EXPECT_EQ(Frames(4), "!ab.cb.d..");
}

TEST_F(Dispatcher, RunLaterWithoutDelayNeverRunsInTheSameFrame) {
    dispatcher.RunOnMotorMainThread([&] { dispatcher.RunLater(Note('a')); });
    EXPECT_EQ(Frames(3), ".a..");

    // Only the unchecked run underneath takes a negative delay, for at once.
    ThreadingUtilBehaviour::RunAfterDelay(Note('b'), -1).Step();
    EXPECT_EQ(ran, "b");
}

TEST_F(Dispatcher, ARepeatingRunFollowsScaledTimeUntilItIsCancelled) {
    const auto receipt = dispatcher.RunLaterRepeating(Note('r'), Tick, 3 * Tick);
    EXPECT_EQ(Frames(7), "r...r...r.");

    Motor::Time::SetScale(3);
    EXPECT_EQ(Frames(2), "r.r.");

    dispatcher.CancelRunLater(receipt);
    dispatcher.CancelRunLater({});
    EXPECT_EQ(Frames(2), "..");
}

TEST_F(Dispatcher, TheReceiptOfADelayedTaskCoversOnlyTheWait) {
    dispatcher.CancelRunLater(dispatcher.RunLater(NoteEveryFrame('a')));
    dispatcher.CancelRunLater(dispatcher.RunLater(NoteEveryFrame('b'), Tick));
    const auto late = dispatcher.RunLater(NoteEveryFrame('c'), 2 * Tick);
    EXPECT_EQ(Frames(2), "a.c.");

    dispatcher.CancelRunLater(late);
    EXPECT_EQ(Frames(1), "c.");
}

TEST_F(Dispatcher, AnErrorEndsOnlyItsOwnRun) {
    const auto raise = [] { throw Base::IOError("broken"); };
    dispatcher.RunOnMotorMainThread(raise);
    dispatcher.RunOnMotorMainThread(Note('a'));
    dispatcher.RunLaterRepeating(raise, 0, Tick);

    EXPECT_EQ(Frames(3), "a...");
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("broken"), HasSubstr("broken")));
    EXPECT_TRUE(world.Logged("Exception while trying to run code on the main Motor thread: Base.IOError: broken"));
}

TEST_F(Dispatcher, BadDelaysAreRefusedBeforeAnythingIsQueued) {
    const auto saying = [](const char* text) { return testing::ThrowsMessage<Base::RangeError>(testing::StrEq(text)); };
    const auto negative = saying("delaySeconds must not be negative");
    EXPECT_THAT([&] { dispatcher.RunOnMotorMainThread(Note('a'), -1.0f); }, negative);
    EXPECT_THAT([&] { dispatcher.RunOnBackgroundThread(Note('b'), -1); }, negative);
    EXPECT_THAT([&] { dispatcher.RunLater(NoteEveryFrame('c'), -1); }, negative);
    EXPECT_THAT([&] { dispatcher.RunLaterRepeating(Note('d'), -1, 0); }, negative);
    EXPECT_THAT([&] { dispatcher.RunLaterRepeating(Note('e'), 0, 0); }, saying("repeatDelaySeconds must be positive"));
    EXPECT_EQ(Frames(1), ".");
}

TEST_F(Dispatcher, ABackgroundDelayIsCutToWholeMilliseconds) {
    dispatcher.RunOnBackgroundThread(Note('a'), 0.0015f);
    EXPECT_EQ(ran, "");
    world.Clock().Advance(Base::TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(ran, "a");
}

TEST_F(Dispatcher, NothingRunsOnceItsComponentIsDestroyed) {
    const auto receipt = dispatcher.RunLater(Note('a'), 1);
    Motor::Scene::Instance().Find("ThreadingUtilBehaviour")->Destroy();
    world.Step();
    dispatcher.RunOnMotorMainThread(Note('b'));
    dispatcher.RunLater(Note('c'));
    dispatcher.CancelRunLater(receipt);

    EXPECT_EQ(Frames(5), ".....");
    EXPECT_TRUE(world.Logged("ThreadingUtilBehaviour destroyed! Don't do that."));
}

TEST_F(Dispatcher, AFlattenedTaskShowsOnlyTheWaitsOfItsLeaves) {
    const Base::Task flat = ThreadingUtil::FlattenFrameTask(Around('a', Around('b', Base::WaitForSeconds{1})));

    ASSERT_TRUE(flat.Step());
    EXPECT_EQ(std::get<Base::WaitForSeconds>(flat.Current()).Seconds, 1);
    EXPECT_EQ(ran, "ab");
    EXPECT_FALSE(flat.Step());
    EXPECT_EQ(ran, "abba");
}

/// Takes one frame. The key "none" gives no result, and "raise" fails after handing one over.
class Loader : public MultiCallbackTaskPerformer<std::string, std::string> {
public:
    int Runs = 0;

private:
    Base::Task DoPerformTask(std::string key, ResultCallback loaded) override {
        const int run = ++Runs;
        if (key != "none")
            loaded("draft");
        co_yield Base::NextFrame{};
        if (key == "raise")
            throw Base::IOError("broken");
        if (key != "none")
            loaded(key + std::to_string(run));
    }
};

class Coalescing : public testing::Test {
protected:
    Base::Task Ask(const std::string& key, const std::string& who) {
        return Begin(key, [this, who](const std::string& result) { answers.push_back(who + ":" + result); });
    }

    Base::Task Begin(const std::string& key, const Loader::ResultCallback& callback) {
        const Base::Task task = loader.PerformTask(key, callback);
        task.Step();
        return task;
    }

    Testing::World world;
    std::vector<std::string> answers;
    Loader loader;
};

TEST_F(Coalescing, AllWhoAskMeanwhileShareOneRunAndACallbackThatAsksAgainStartsAnother) {
    Base::Task again;
    const Base::Task first = Ask("x", "a");
    const Base::Task other = Ask("y", "other");
    EXPECT_TRUE(Begin("x", [&](const std::string&) { again = Ask("x", "again"); }).Done());
    Begin("x", [](const std::string&) { throw Base::IOError("broken"); });
    Ask("x", "b");

    first.Step();
    other.Step();
    again.Step();

    EXPECT_THAT(answers, ElementsAre("a:x1", "b:x1", "other:y2", "again:x3"));
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("Exception raised in callback after completing task x", HasSubstr("broken")));
}

TEST_F(Coalescing, HoweverTheWorkFailsTheWaitersGetNoneAndTheKeyIsFreed) {
    const std::pair<std::string, void (*)(const Base::Task&)> endings[] = {
        {"none", [](const Base::Task& task) { task.Step(); }},
        {"raise", [](const Base::Task& task) { EXPECT_THROW(task.Step(), Base::IOError); }},
        {"stopped", [](const Base::Task& task) { task.Cancel(); }}};

    for (const auto& [key, end] : endings) {
        answers.clear();
        const Base::Task first = Ask(key, "a");
        Ask(key, "b");
        end(first);
        EXPECT_THAT(answers, ElementsAre("a:", "b:")) << key;
        EXPECT_FALSE(Ask(key, "c").Done()) << key;
    }
}

}  // namespace
}  // namespace Zarel::Util
