/*
 * Runs JSON animation clips against a small scene and checks what they do to it. Play stores the
 * clip as a file, builds a root whose child "Face" has a sprite, and keeps references to the
 * sprite and to a counter of "Ring" messages. A test then sets triggers or bools, steps the world
 * by fixed times and compares the face's properties with values worked out by hand. Nothing moves
 * until the world steps, so a trigger must be set before the step meant to act on it.
 */
#include "engine/animation/Animator.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

using testing::HasSubstr;

struct Listener : Component {
    static void Describe(Base::TypeBuilder<Listener>& type) {
        type.Extends<Component>().Message("Ring", &Listener::Ring);
    }

    void Ring() { ++Rings; }

    int Rings = 0;
};

class Animation : public testing::Test {
protected:
    // The file is stored before the template that names it is instantiated, and the listener joins
    // before any step, so even an event at time 0 is counted. The sprite and listener references
    // are replaced on each call.
    Animator& Play(std::string_view json) {
        Resources::AddFile("test.animation", json);
        SceneObject& root = Template::Parse(R"({"Animator": {"Animations": "test"}, "children": {
            "Face": {"position": [1, 2], "SpriteRenderer": {"Sprite": "art/icons/play"}}}})")
                                ->Instantiate();
        face = root.Find("Face")->GetComponent<SpriteRenderer>();
        listener = root.AddComponent<Listener>();
        return *root.GetComponent<Animator>();
    }

    // Declared before the references, so it is built first and outlives them. The callback
    // registers Listener, whose "Ring" message the clips' events name.
    Testing::World world{[] { Base::TypeRegistry::Instance().Add<Listener>(); }};
    Ref<SpriteRenderer> face;
    Ref<Listener> listener;
};

TEST_F(Animation, ATriggeredClipMovesItsPropertiesSendsItsEventsAndPutsEverythingBack) {
    Animator& animator = Play(R"({
        "states": {"Idle": {}, "Jump": {"next": "Idle", "events": [[0, "Ring"], [1, "Ring"]], "tracks": [
            {"object": "Face", "property": "LocalPosition.Y", "relative": true, "keys": [[0, 0], [1, 4, "in"]]},
            {"object": "Face", "property": "LocalRotation", "keys": [[0, 0], [1, 720]]},
            {"object": "Face", "property": "Color", "keys": [[0, "black"], [1, "red 0"]]},
            {"object": "Face", "property": "Active", "keys": [[0, true], [0.5, false]]},
            {"object": "Face:SpriteRenderer", "property": "Sprite", "keys": [[0, "art/icons/pause"]]}]}},
        "transitions": [{"from": "Idle", "to": "Jump", "trigger": "Go"}]})");
    // A quarter of the way through, "in" easing gives 4 * 0.25 * 0.25 = 0.25, added to the
    // starting 2 because the track is relative. The linear tracks give 720 * 0.25 = 180 degrees
    // and, from opaque black to transparent red, red 0.25 with alpha 0.75.
    animator.SetTrigger("Go");
    world.Step(0.25f);
    EXPECT_EQ(face->GetTransform().LocalPosition(), Vector3(1, 2.25f, 0));
    EXPECT_NEAR(face->GetTransform().LocalEulerAngles().z, 180, 0.01f);
    EXPECT_EQ(face->Color, (Color{0.25f, 0, 0, 0.75f}));
    EXPECT_EQ(face->Sprite->Name, "pause");
    EXPECT_EQ(listener->Rings, 1);
    EXPECT_FALSE(animator.TriggerPending("Go"));

    // Jump is still playing and the only transition leaves Idle, so this trigger stays pending.
    // The step reaches 0.5, exactly the key that turns the face off.
    animator.SetTrigger("Go");
    world.Step(0.25f);
    EXPECT_FALSE(face->Object().ActiveSelf());
    // One long step passes the clip's end: the event at 1 still rings, and every animated property
    // returns to its value from before the clip.
    world.Step(5);
    EXPECT_EQ(listener->Rings, 2);
    EXPECT_EQ(face->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(face->Color, Color::White);
    EXPECT_EQ(face->Sprite->Name, "play");
    EXPECT_TRUE(face->Object().ActiveSelf());

    world.Step();
    EXPECT_TRUE(animator.InState("Jump")) << "the second trigger has waited";
}

// The blends take 1 second. Half a second towards alpha 0 gives 0.5; turning back starts from
// there, so another half second covers half the way to 1 and gives 0.75.
TEST_F(Animation, BoolsBlendInAndOutWhileAnotherLayerLoops) {
    Animator& animator = Play(R"([
        {"states": {"Open": {}, "Shut": {"tracks": [{"object": "Face", "property": "Color.A", "keys": [[0, 0]]}]}},
         "transitions": [{"to": "Shut", "if": "Closed", "blend": 1}, {"to": "Open", "unless": "Closed", "blend": 1}]},
        {"states": {"Tick": {"loop": true, "length": 0.5, "events": [[0.25, "Ring"]]}}}])");
    animator.SetBool("Closed", true);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(face->Color.A, 0.5f);
    animator.SetBool("Closed", false);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(face->Color.A, 0.75f);

    // The second layer rings at 0.25 and 0.75 in the first second. The inactive second adds
    // nothing, and the last half second adds one, which makes three rings.
    animator.Object().SetActive(false);
    world.StepFrames(4, 0.25f);
    animator.Object().SetActive(true);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(face->Color.A, 1);
    EXPECT_EQ(listener->Rings, 3);
}

TEST_F(Animation, ADoomedAnimatorPlaysNoMore) {
    Animator& animator = Play(R"({"states": {"Idle": {}, "Jump": {"events": [[0, "Ring"]], "tracks": [
        {"object": "Face", "property": "LocalPosition.Y", "keys": [[0, 5]]}]}},
        "transitions": [{"from": "Idle", "to": "Jump", "trigger": "Go"}]})");
    // Both the event and the key lie at time 0, so a single update after Destroy would show as a
    // ring or as a height of 5.
    animator.SetTrigger("Go");
    animator.Destroy();
    world.Step(0.25f);
    EXPECT_EQ(listener->Rings, 0);
    EXPECT_EQ(face->GetTransform().LocalPosition(), Vector3(1, 2, 0));
}

TEST_F(Animation, AMissingTargetIsReportedOnceAndADestroyedOneIsLeftAlone) {
    Play(R"({"states": {"Spin": {"loop": true, "tracks": [
        {"object": "Nose", "property": "Color", "keys": [[1, 0]]},
        {"object": "Face", "property": "Color.A", "keys": [[0, 0], [1, 1]]}]}}})");
    // With no "length" given, the last key at 1 sets it, so 1.25 seconds is 0.25 into the second
    // round. The missing "Nose" is met in both rounds but reported once.
    world.StepFrames(5, 0.25f);
    EXPECT_EQ(face->Color.A, 0.25f);
    face->Object().Destroy();
    world.StepFrames(3);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(HasSubstr("Nose")));
}

TEST_F(Animation, MistakesNameTheFileAndThePlace) {
    // Tracks and layers are counted from one in the messages. A looping state without tracks has
    // no keys to take a length from, and keys must not go back in time.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": {}})", "needs states"},
        {R"({"states": {"A": {"next": "B"}}})", "A: there is no state \"B\""},
        {R"({"states": {"A": {"lenght": 1}}})", "lenght"},
        {R"({"states": {"A": {"loop": true}}})", "needs a length"},
        {R"({"states": {"A": {"tracks": [{"property": "Color", "keys": [[1, 0], [0, 0]]}]}}})", "A: track 1"},
        {R"({"states": {"A": {"tracks": [{"property": "Sprite", "keys": [[0, "nothing"]]}]}}})", "nothing"},
        {R"({"states": {"A": {}}, "transitions": [{"to": 3}]})", "layer 1"},
    };
    for (const auto& [json, reason] : cases) {
        Resources::AddFile("bad.animation", json);
        EXPECT_THAT([] { Resources::Load<AnimationSet>("bad"); },
                    testing::ThrowsMessage<Base::FormatError>(AllOf(HasSubstr("bad.animation"), HasSubstr(reason))));
    }
}

}  // namespace
}  // namespace Motor
