/*
 * Checks the order in which components and frame systems are called through a frame, and what they
 * hear when objects are switched, paused or destroyed. Probes write "name.event" into one shared
 * journal, whose text the tests compare. `Take` returns and empties what has been written so far,
 * while `Frame` clears the journal first, so calls made during the set-up do not show in its
 * result.
 */
#include "Probe.h"
#include "base/Errors.h"
#include "engine/core/Engine.h"

namespace Motor {
namespace {

using Testing::Probe;
using LifecycleTest = Testing::ProbeTest;

// A probe has no GUI callback of its own, so this one writes under the probe's name.
class Overlay : public Component {
public:
    explicit Overlay(Probe& probe) : probe(probe) {}

private:
    void OnGui() override { probe.Note("gui"); }

    Probe& probe;
};

struct System : FrameSystem {
    explicit System(Probe& probe) : Witness(probe) { Engine::Instance().Add(*this); }

    void BeginFrame() override { Witness.Note("input"); }
    void Animate() override { Witness.Note("animate"); }
    void Draw() override { Witness.Note("draw"); }
    void Present() override { Witness.Note("present"); }
    void OnPause(bool) override { Witness.Note("flush"); }

    Probe& Witness;
};

// Started before a frame, it notes "task" among that frame's tasks and "end" in the same frame,
// after it is presented.
Base::Task NoteNextFrame(Probe* probe) {
    co_yield Base::NextFrame{};
    probe->Note("task");
    co_yield Base::EndOfFrame{};
    probe->Note("end");
}

TEST_F(LifecycleTest, AFrameRunsItsPhasesInOrder) {
    // b is born among the tasks, too late for this frame's update but in time for its start and
    // late update.
    Probe& a = Make("a", {{"task", [&](Probe&) { Make("b"); }}});
    a.Object().AddComponent<Overlay>(a);
    const System system(a);
    a.StartTask(NoteNextFrame(&a));
    a.CallLater([&] { a.Note("call"); }, 0);
    // Gone before its first frame, so c never starts; it is only disabled and destroyed at the
    // end.
    Make("c").Destroy();

    EXPECT_EQ(Frame(), "a.input a.start a.update a.call a.task b.create b.enable b.start a.animate a.late b.late "
                       "a.draw a.gui a.present a.end c.disable c.destroy");
}

TEST_F(LifecycleTest, TheMainCameraGoesFirstAndTheRestByAge) {
    Probe& first = Make("a");
    first.SetEnabled(false);
    Make("b");
    Make("camera").Object().Tag = SceneObject::MainCameraTag;
    EXPECT_EQ(Frame(), "camera.start b.start camera.update b.update camera.late b.late");

    // a is older than b and so goes between the camera and b, although it was switched on last.
    first.SetEnabled(true);
    EXPECT_EQ(Frame(), "a.start camera.update a.update b.update camera.late a.late b.late");
}

TEST_F(LifecycleTest, CreateWaitsForActivityAndSwitchesFireInsideTheSetter) {
    SceneObject& parent = SceneObject::Create();
    parent.SetActive(false);
    Probe& a = Make("a", {}, parent);
    Make("b", {}, a.Object());
    Make("off", {}, parent).SetEnabled(false);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(Frame(), "");

    // All creates come before the first enable, and "off" is created although it is disabled.
    parent.SetActive(true);
    EXPECT_EQ(Take(), "a.create b.create off.create a.enable b.enable");
    EXPECT_EQ(Frame(), "a.start b.start a.update b.update a.late b.late");

    a.SetEnabled(false);
    parent.SetActive(false);
    EXPECT_EQ(Take(), "a.disable b.disable");
    // Silent, because the parent is still inactive. Only leaving that parent enables a and b, and
    // neither starts a second time.
    a.SetEnabled(true);
    EXPECT_EQ(Take(), "");
    a.Object().SetParent(nullptr);
    EXPECT_EQ(Take(), "a.enable b.enable");
    EXPECT_EQ(Frame(), "a.update b.update a.late b.late");
}

TEST_F(LifecycleTest, ADoomedTreeGetsNoMoreUpdatesAndGoesAtTheEndOfTheFrame) {
    Probe& killer = Make("k");
    const Ref<Probe> parent = Make("p");
    const Ref<Probe> child = Make("c", {{"destroy", [&](Probe&) { EXPECT_TRUE(parent); }}}, parent->Object());
    world.Step();

    // k is the oldest and updates first, so p and c miss their update in the very frame that dooms
    // them.
    killer.On["update"] = [&](Probe&) { parent->Object().Destroy(); };
    killer.On["late"] = [&](Probe&) { EXPECT_TRUE(child->Doomed()); };
    EXPECT_EQ(Frame(), "k.update k.late p.disable c.disable p.destroy c.destroy");
    EXPECT_FALSE(parent);
    EXPECT_THROW(child->Object(), Base::NullError);
}

TEST_F(LifecycleTest, DestroyCanWaitAndSparesWhatWasTakenOutInTime) {
    const Ref<SceneObject> parent = SceneObject::Create();
    const Ref<Probe> rescued = Make("r", {}, parent);
    parent->Destroy();
    rescued->Object().SetParent(nullptr);
    // Takes away the component alone, after 1 second (0.9 and 0.1 below); its object stays.
    rescued->Destroy(1);
    const Ref<SceneObject> holder = rescued->Object();

    world.Step(0.9f);
    EXPECT_FALSE(parent);
    EXPECT_TRUE(rescued);
    world.Step(0.1f);
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(holder);
}

TEST_F(LifecycleTest, CallbacksMayRemoveTheirOwnObjectAndAddToALeavingOne) {
    // The object switches itself off while it is being created, so it is never enabled and gets no
    // disable later.
    Make("shy", {{"create", [](Probe& self) { self.Object().SetActive(false); }}}).Object().Destroy();
    EXPECT_EQ(Take(), "shy.create");
    EXPECT_EQ(Frame(), "shy.destroy");

    const auto leave = [](Probe& self) {
        // The disable fires inside the setter, before "done", and is not repeated when the object
        // is destroyed.
        self.Object().Destroy();
        self.Object().SetActive(false);
        self.Note("done");
    };
    Make("a", {{"update", leave}});
    EXPECT_EQ(Frame(), "a.start a.update a.disable a.done a.destroy");

    // Added to an object on its way out, the heir goes from create to destroy in the same frame
    // and leaves nothing for the next.
    Make("b", {{"destroy", [&](Probe& self) { Make("heir", {}, self.Object()); }}}).Object().Destroy();
    EXPECT_EQ(Frame(), "b.disable b.destroy heir.create heir.enable heir.disable heir.destroy");
    EXPECT_EQ(Frame(), "");
}

TEST_F(LifecycleTest, AnErrorInOneCallbackIsLoggedAndTheFrameGoesOn) {
    const auto fail = [](Probe&) { throw Base::InvalidOperationError("broken"); };
    // The three errors come from create, from start, and from the update, which tries to step the
    // world inside a step.
    Make("a", {{"create", fail}, {"start", fail}, {"update", [&](Probe&) { world.Step(); }}});
    Make("b");
    EXPECT_EQ(Frame(), "a.start b.start a.update b.update a.late b.late");
    EXPECT_THAT(world.TakeErrors(), testing::SizeIs(3));
}

TEST_F(LifecycleTest, APausedAppDrawsNothingAndQuittingPausesFirst) {
    Probe& a = Make("a");
    const System system(a);
    world.Step();
    Take();

    Engine& engine = Engine::Instance();
    engine.SetPaused(true);
    engine.SetPaused(true);
    EXPECT_EQ(Take(), "a.pause a.flush");
    EXPECT_EQ(Frame(), "a.input a.update a.animate a.late");

    engine.SetPaused(false);
    // Quitting while running pauses first. The second Quit has no effect, like the second
    // SetPaused above.
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(Take(), "a.resume a.flush a.pause a.flush a.quit");
}

}  // namespace
}  // namespace Motor
