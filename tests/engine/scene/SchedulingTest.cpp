/*
 * Checks what a component can set going: messages sent by name, delayed calls, and tasks that wait
 * for time, frames, operations or other tasks. Listeners and tasks add to one string, `heard`;
 * `After` clears it, runs one step of the given length and returns what that step added. The
 * brackets written by `Around` show when a task begins and when its wait is over.
 */
#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/core/Time.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

using Base::Task;
using testing::ElementsAre;
using testing::HasSubstr;

class Listener : public Component {
public:
    static void Describe(Base::TypeBuilder<Listener>& type) {
        type.Extends<Component>().Message("Ring", &Listener::Ring).Message("Say", &Listener::Say);
    }

    explicit Listener(std::string& heard) : heard(heard) {}

    void Ring() { heard += "ring "; }
    virtual void Say(const std::string& text) { heard += text + ' '; }

private:
    std::string& heard;
};

// Registers no messages of its own: "Say" is registered with the base method, and the virtual call
// leads to the override here.
class Shouter : public Listener {
public:
    static void Describe(Base::TypeBuilder<Shouter>& type) { type.Extends<Listener>(); }

    using Listener::Listener;
    void Say(const std::string& text) override { Listener::Say(text + '!'); }
};

struct Gate : Base::Operation {
    bool IsDone() const override { return Open; }
    bool Open = false;
};

class SchedulingTest : public testing::Test {
protected:
    // The name is taken by value because the coroutine outlives the call that passed it.
    Task Around(std::string name, Base::Wait wait) {
        heard += '<' + name;
        co_yield wait;
        heard += name + '>';
    }

    // "again" comes a frame after "done" and so tells whether the task went on after the step with
    // the action.
    Task Do(std::function<void()> action) {
        co_yield Base::NextFrame{};
        action();
        heard += "done";
        co_yield Base::NextFrame{};
        heard += "again";
    }

    std::string After(float seconds) {
        heard.clear();
        world.Step(seconds);
        return heard;
    }

    // Declared before the world, so that it outlives the listeners that refer to it.
    std::string heard;
    Testing::World world{[] { Base::TypeRegistry::Instance().Add<Listener, Shouter>(); }};
    Listener& owner = world.Add<Listener>(heard);
};

TEST_F(SchedulingTest, MessagesReachEveryComponentInOrderWithOrWithoutTheArgument) {
    SceneObject& object = owner.Object();
    object.AddComponent<Shouter>(heard).SetEnabled(false);

    EXPECT_TRUE(object.SendMessage("Say", "hello"));
    // Ring takes no argument, so the 7 is dropped. The disabled Shouter hears both messages too.
    EXPECT_TRUE(object.SendMessage("Ring", 7));
    EXPECT_EQ(heard, "hello hello! ring ring ");

    EXPECT_FALSE(object.SendMessage("Sing"));
    EXPECT_FALSE(object.SendMessage("Dance", Receiver::Required));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Dance")));

    // Say cannot do without its text, so both components log an error.
    object.SendMessage("Say");
    EXPECT_THAT(world.TakeErrors(), testing::SizeIs(2));
}

TEST_F(SchedulingTest, DelayedCallsFireOnInactiveObjectsUnlessCancelledOrDestroyed) {
    owner.Object().SetActive(false);
    owner.CallLater("Ring", 1);
    EXPECT_EQ(After(0.5f), "");
    EXPECT_EQ(After(0.5f), "ring ");
    EXPECT_EQ(After(1), "");

    owner.CallLater("Ring", 0);
    owner.CallLater([&] { owner.CallLater("Ring", 0); }, 0);
    // Takes back the first Ring but not the unnamed call. That one runs in the next frame and asks
    // for a new Ring, which waits for the frame after even with a delay of 0.
    owner.CancelCalls("Ring");
    EXPECT_EQ(After(1), "");
    EXPECT_EQ(After(0), "ring ");

    owner.CallLater("Ring", 1);
    owner.Destroy();
    world.Step();
    EXPECT_EQ(After(1), "");
}

TEST_F(SchedulingTest, ATaskBeginsInsideTheCallAndWaitsInScaledTime) {
    Time::SetScale(0.5f);
    owner.StartTask(Around("a", Base::WaitForSeconds{1}));
    owner.StartTask(Around("b", Base::WaitForSeconds{0}));
    EXPECT_EQ(heard, "<a<b");
    EXPECT_EQ(After(0), "b>");
    // At half speed 1.9 seconds count as 0.95, short of the 1 asked for; another 0.1 completes it.
    EXPECT_EQ(After(1.9f), "");
    EXPECT_EQ(After(0.1f), "a>");
}

TEST_F(SchedulingTest, ATaskBegunInAFrameDoesNotResumeInThatFrame) {
    // Delayed calls run before tasks resume, so the new task could otherwise go on in the same
    // frame.
    owner.CallLater([&] { owner.StartTask(Around("a", Base::NextFrame{})); }, 0);
    EXPECT_EQ(After(1), "<a");
    EXPECT_EQ(After(0), "a>");
}

TEST_F(SchedulingTest, TasksWaitForOperationsAndForEachOtherWithNoFrameLost) {
    const auto gate = std::make_shared<Gate>();
    // Making a task runs nothing yet: "i" begins once "o" waits for it, hence "<o<i".
    const Task inner = Around("i", gate);
    const Task outer = owner.StartTask(Around("o", inner));
    owner.StartTask(Around("w", outer));
    EXPECT_EQ(heard, "<o<i<w");
    EXPECT_EQ(After(1), "");
    // The open gate ends all three tasks in one step, the innermost first.
    gate->Open = true;
    EXPECT_EQ(After(1), "i>o>w>");
}

TEST_F(SchedulingTest, TasksOutliveDisablingButNotDeactivationOrDestruction) {
    const auto survives = [&](const std::function<void(Component&)>& event) {
        auto& component = world.Add<Listener>(heard);
        const Task inner = Around("i", Base::WaitForSeconds{1});
        component.StartTask(Around("o", inner));
        event(component);
        // Lets a deferred destruction happen before the second that would end the wait.
        world.Step();
        const bool resumed = !After(1).empty();
        // The inner task counts as done whether its wait ran out or it was stopped along with the
        // outer one.
        EXPECT_TRUE(inner.Done());
        return resumed;
    };
    EXPECT_TRUE(survives([](Component& component) { component.SetEnabled(false); }));
    EXPECT_FALSE(survives([](Component& component) { component.Object().SetActive(false); }));
    EXPECT_FALSE(survives([](Component& component) { component.Destroy(); }));
    EXPECT_FALSE(survives([](Component& component) { component.StopAllTasks(); }));
}

TEST_F(SchedulingTest, ATaskThatStopsItselfFinishesItsStep) {
    // The action stops the very task it runs in: "done" still follows, but neither "again" nor
    // "o>" does.
    const Task inner = Do([&] { owner.StopAllTasks(); });
    owner.StartTask(Around("o", inner));
    EXPECT_EQ(After(1), "done");
    EXPECT_EQ(After(1), "");
}

TEST_F(SchedulingTest, AnErrorEndsItsTaskAndThoseAroundItButNoOther) {
    // The error passes through both tasks but is logged once, and "b" still ends in the same
    // frame.
    const Task failing = Do([] { throw Base::IOError("broken"); });
    const Task outer = owner.StartTask(Around("o", failing));
    owner.StartTask(Around("b", Base::NextFrame{}));
    EXPECT_EQ(After(1), "b>");
    EXPECT_TRUE(outer.Done());
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

}  // namespace
}  // namespace Motor
