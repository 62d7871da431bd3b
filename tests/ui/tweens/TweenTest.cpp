/*
 * Plays tweens by passing seconds to Update and compares their targets with values worked out by
 * hand. A tween runs curves, one channel per component, and may take an end from its target;
 * several tests check whether that is read when the tween is built or when it starts. The +
 * operator plays actions one after another, * repeats them, and AddAction leaves the playing to
 * the world's steps. Parts are children of the fixture's object, so a tween of that object has to
 * search below it.
 */
#include "base/Errors.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "support/engine/World.h"
#include "ui/tweens/FadeAudioAction.h"
#include "ui/tweens/ImageFillAction.h"
#include "ui/tweens/Move2DAction.h"
#include "ui/tweens/RunnableBezierAction.h"
#include "ui/tweens/TextBoxNumberAction.h"
#include "ui/tweens/TextNumberAction.h"
#include "ui/tweens/Tweens.h"

#include <gmock/gmock.h>

namespace Zarel::Ui {
namespace {

using Motor::Color;
using Motor::SceneObject;
using Motor::Vector3;
using testing::ElementsAre;
using Channels = BezierAction::Channels;
using enum BezierAction::OffsetType;

// For values that pass through rotations or a parent's transform, where exact equality can fail
// through rounding.
MATCHER_P(IsAbout, expected, "") {
    return Motor::Approximately(arg, expected);
}

Motor::Quaternion AboutZ(float degrees) {
    return Motor::FromEuler(0, 0, degrees);
}

/// The least that tweens ask of a nine-slice or a text box.
template <class Colored>
class Widget final : public Motor::Component, public Colored, public ITextHolder {
public:
    Motor::Color Color() const override { return color; }
    void SetColor(Motor::Color value) override { color = value; }
    const std::string& Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }

private:
    Motor::Color color = Motor::Color::White;
    std::string text;
};

class Tweens : public testing::Test {
protected:
    // Puts every part on a child of its own, so parts do not share an object unless a test adds a
    // second component.
    template <class T>
    T& AddPart() {
        return SceneObject::Create("Part", object).AddComponent<T>();
    }

    Testing::World world;
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& object = SceneObject::Create("Object", parent);
    Motor::Transform& transform = object.GetTransform();
};

TEST_F(Tweens, EachChannelFollowsACurveOfItsOwnDegreeAndEndsExactly) {
    std::vector<float> seen;
    RunnableBezierAction tween(2, [&](auto values) { seen.assign(values.begin(), values.end()); },
                               {{7}, {100, 0.1f}, {0, 10, 0}, {0, 8, 16, 0.3f}});
    // Halfway, the number of points sets the degree: one stays at 7, two give the mean 50.05,
    // three give 0.5 * 10 = 5, and four give (3 * 8 + 3 * 16 + 0.3) / 8 = 9.0375.
    EXPECT_FALSE(tween.Update(1));
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatEq(), {7.0f, 50.05f, 5.0f, 9.0375f}));
    // Well past the end, the last points must come out exactly, so they are compared without
    // tolerance.
    EXPECT_TRUE(tween.Update(5));
    EXPECT_THAT(seen, ElementsAre(7, 0.1f, 0, 0.3f));
}

TEST_F(Tweens, MalformedCurvesAreRefused) {
    EXPECT_THROW(RunnableBezierAction(1, nullptr, {}), Base::ArgumentError);
    EXPECT_THROW(RunnableBezierAction(1, nullptr, {{1}, {}}), Base::ArgumentError);
    const Channels two{{0, 1}, {0, 1}};
    EXPECT_THROW(MoveAction(transform, 1, two, Space::World), Base::ArgumentError);
    EXPECT_THROW(ScaleAction(transform, 1, two), Base::ArgumentError);
    EXPECT_THROW(TransformAction(transform, 1, two, false), Base::ArgumentError);
    EXPECT_THROW(ColorAction(nullptr, 1, two, false), Base::ArgumentError);
    EXPECT_THROW(FadeAction(nullptr, 1, {-0.1f, 1}, LivePoint::None), Base::ArgumentError);
    EXPECT_THROW(ImageFillAction(nullptr, 1, {1, -0.5f}, LivePoint::None), Base::ArgumentError);
    // A control point may be negative, as long as both ends are not. The missing target is
    // accepted here, so the refusals above come from the points.
    EXPECT_NO_THROW(FadeAction(nullptr, 1, {0, -1, 1}, LivePoint::None));
}

TEST_F(Tweens, AMoveStartsFromWhereTheObjectIsByThen) {
    parent.GetTransform().SetPosition({100, 0, 0});
    // The first move ends at 102 in the world, since the parent stands at 100. The half second
    // left over goes into the second, which starts there: halfway from 102 to 0 is 51.
    const auto moves = MoveTo(transform, 1, {2, 0, 0}, Space::Local) + MoveTo(transform, 1, {0, 4, 0}, Space::World) +
                       MoveAction::CreateRelativeMovement(transform, 1, {0, 0, 10}, {2, 0, 0}, Space::World);
    moves->Update(1.5f);
    EXPECT_THAT(transform.Position(), IsAbout(Vector3(51, 2, 0)));
    // Ends the second move and runs the third to its middle. Its first offset is the control point
    // and its second the end, so z is 0.5 * 10 = 5 and x is 0.25 * 2 = 0.5.
    moves->Update(1);
    EXPECT_THAT(transform.Position(), IsAbout(Vector3(0.5f, 4, 5)));
}

TEST_F(Tweens, EveryRunOfARelativeTweenUsesTheOffsetsItWasGiven) {
    auto& rectangle = object.AddComponent<Motor::RectTransform>();
    rectangle.AnchoredPosition = {5, 5};
    transform.SetPosition({2, 0, 0});
    // A tilt about another axis makes the order of rotations matter: the turn about z has to come
    // on the left.
    const auto tilt = Motor::FromEuler(40, 0, 0);
    transform.SetLocalRotation(tilt);
    // Four actions of a second, three times over, take 12 seconds, and one update of 13 must carry
    // through them all. Each round adds the plain offsets again: x goes from 2 to 5 and the scale
    // from (1, 1) to (4, 7).
    const auto all = MoveBy(transform, 1, {1, 0, 0}, Space::World) + MoveBy(rectangle, 1, {0, 1}) +
                     ScaleAction::CreateRelativeScalement(transform, 1, {1, 2, 0}) +
                     RotationAction::CreateRelativeRotation(transform, 1, 30);
    (all * 3)->Update(13);
    EXPECT_EQ(transform.Position(), Vector3(5, 0, 0));
    EXPECT_EQ(rectangle.AnchoredPosition, Motor::Vector2(5, 8));
    EXPECT_EQ(transform.LocalScale(), Vector3(4, 7, 1));
    EXPECT_THAT(transform.LocalRotation(), IsAbout(AboutZ(90) * tilt));
}

TEST_F(Tweens, OneChannelScalesEvenly) {
    transform.SetLocalScale({3, 9, 9});
    // The given 0 is replaced by the current x scale, so halfway is (3 + 2) / 2 = 2.5 on each
    // axis, and the nines are ignored.
    ScaleAction(transform, 1, {{0, 2}}, FirstPointUnknown).Update(0.5f);
    EXPECT_EQ(transform.LocalScale(), Vector3(2.5f));
}

TEST_F(Tweens, ATurnTakesTheWayThatItsSignsGive) {
    RotationAction(transform, 1, 0, 180).Update(0.5f);
    EXPECT_THAT(transform.Rotation(), IsAbout(AboutZ(90)));
    // Half of 270 is 135; the short way round would give -45.
    RotationAction(transform, 1, 0, 270).Update(0.5f);
    EXPECT_THAT(transform.Rotation(), IsAbout(AboutZ(135)));

    const auto start = transform.Rotation();
    // A negated quaternion is the same orientation, so the object must not turn. Blending the two
    // without matching their signs would pass through zero.
    RotateTo(transform, 1, -start, Space::World)->Update(0.5f);
    EXPECT_THAT(transform.Rotation(), IsAbout(start));
    TransformAction(transform, 1, {2, 0, 0}, Vector3(1), -transform.Rotation()).Update(0.5f);
    EXPECT_THAT(transform.Rotation(), IsAbout(start));
    EXPECT_EQ(transform.Position(), Vector3(1, 0, 0));
}

TEST_F(Tweens, AWholeTransformGoesFromWhereItIsToWhereItsGoalWas) {
    Motor::Transform& goal = SceneObject::Create("Goal").GetTransform();
    goal.SetPosition({8, 0, 0});
    goal.SetLocalScale({3, 5, 1});
    goal.SetRotation(AboutZ(90));
    const auto flight = AnimateTo(transform, 1, goal);
    TransformAction arc(transform, 1, goal, parent.GetTransform(), goal);
    // Both tweens have copied the goal by now, so this move must not reach them. The start, by
    // contrast, is read at the first update: from (0, 2, 0) to (8, 0, 0), halfway is (4, 1, 0).
    goal.SetPosition({-99, 0, 0});
    transform.SetPosition({0, 2, 0});

    flight->Update(0.5f);
    EXPECT_EQ(transform.Position(), Vector3(4, 1, 0));
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 3, 1));
    EXPECT_THAT(transform.Rotation(), IsAbout(AboutZ(45)));
    // Goes from the goal to the goal with the parent's origin as control point: 0.25 * 8 + 0.25 *
    // 8 = 4.
    arc.Update(0.5f);
    EXPECT_EQ(transform.Position(), Vector3(4, 0, 0));
}

TEST_F(Tweens, ATweenOfADestroyedTargetEndsOnTime) {
    AddPart<Motor::SpriteRenderer>();
    bool ended = false;
    // Runs on the parent, which outlives the object. The three tweens last 3 seconds in all and
    // keep that length without their target: 2.5 seconds have passed at the first check and 3 at
    // the second.
    AddAction(
        parent,
        MoveTo(transform, 1, {1, 1, 1}, Space::World) + FadeOut(object, 1) + FadeIn(object, 1) + [&] { ended = true; });
    world.Step(0.5f);
    object.Destroy();
    world.StepFrames(4, 0.5f);
    EXPECT_FALSE(ended);
    world.Step(0.5f);
    EXPECT_TRUE(ended);
}

TEST_F(Tweens, ColouringReachesEveryKindAndLeavesSharedMaterialsAlone) {
    auto& sprite = AddPart<Motor::SpriteRenderer>();
    auto& mesh = AddPart<Motor::MeshRenderer>();
    auto& image = AddPart<Motor::CanvasImage>();
    auto& slice = AddPart<Widget<IColoredMesh>>();
    auto& box = AddPart<Widget<IColored>>();
    const auto shared = std::make_shared<Motor::Material>();
    mesh.SetSharedMaterial(shared);
    // Parts that are switched off must be coloured too.
    sprite.Object().SetActive(false);

    FadeColorTo(object, 1, Color::Clear)->Update(0.5f);
    EXPECT_THAT((std::array{sprite.Color, mesh.OwnMaterial().Color, image.Color, slice.Color()}),
                testing::Each(Color::White * 0.5f));
    // The tween gave the renderer a material of its own, so other users of the shared one keep
    // their colour.
    EXPECT_EQ(shared->Color, Color::White);
    // This part is IColored but not IColoredMesh, so colouring the whole object passes it by;
    // given directly, as below, it is coloured.
    EXPECT_EQ(box.Color(), Color::White);

    ColorAction(box, Color::Red.WithAlpha(0.25f)).Update(0);
    // Three channels leave the alpha at 0.25. The last argument makes the tween start from the
    // current red, so red falls from 1 to 0.5 while green rises to 0.5.
    ColorAction(box, 1, {{0, 0}, {0, 1}, {0, 0}}, true).Update(0.5f);
    EXPECT_EQ(box.Color(), (Color{0.5f, 0.5f, 0, 0.25f}));
}

TEST_F(Tweens, FadingReachesEachPartOnce) {
    auto& image = AddPart<Motor::CanvasImage>();
    auto& group = AddPart<Motor::CanvasGroup>();
    auto& mesh = AddPart<Motor::MeshRenderer>();
    auto& slice = AddPart<Widget<IColoredMesh>>();
    // Shares the slice's object, so the fade must go through the slice alone and leave this
    // renderer's material as it is.
    auto& sliceMesh = slice.Object().AddComponent<Motor::MeshRenderer>();

    Fade(object, 1, 0, 0.5f)->Update(0.5f);
    EXPECT_THAT(
        (std::array{image.GetComponent<Motor::CanvasRenderer>()->Alpha, mesh.OwnMaterial().Color.A, slice.Color().A}),
        testing::Each(0.25f));
    // An image fades through its canvas renderer, so its own colour stays opaque; fading both, or
    // the group as well, would apply the fade twice.
    EXPECT_THAT((std::array{image.Color.A, group.Alpha, sliceMesh.OwnMaterial().Color.A}), testing::Each(1));

    FadeAction(group, 1, 0.5f).Update(0.5f);
    FadeAction(image, 0.25f).Update(0);
    EXPECT_EQ(group.Alpha, 0.75f);
    EXPECT_EQ(image.Color, Color::White.WithAlpha(0.25f));
}

TEST_F(Tweens, WhatIsFadedOutComesBackAtItsOwnOpacity) {
    float& alpha = AddPart<Motor::SpriteRenderer>().Color.A;
    // Runs once through updates and once through Finish with no update before it; both must end
    // alike.
    for (const bool skipped : {false, true}) {
        alpha = 1;
        const auto out = FadeOut(object, 1);
        // Changed after the tween was built, so the opacity to restore has to be read when the
        // fade starts.
        alpha = 0.5f;
        if (skipped) {
            out->Finish();
        } else {
            out->Update(0.5f);
            EXPECT_EQ(alpha, 0.25f);
            EXPECT_TRUE(out->Update(0.5f));
        }
        EXPECT_FALSE(object.ActiveSelf());
        // Once the object is inactive its opacity is put back, which lets the fade-in find its
        // goal: a quarter of 0.5 is 0.125.
        EXPECT_EQ(alpha, 0.5f);

        const auto in = FadeIn(object, 1);
        in->Update(0.25f);
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_EQ(alpha, 0.125f);
        in->Finish();
        EXPECT_EQ(alpha, 0.5f);
    }
}

TEST_F(Tweens, VolumesAndFillsTakeAnEndFromTheirTarget) {
    auto& source = AddPart<Motor::AudioSource>();
    // A tween without a duration sets its value at once, even with an update of 0. The next starts
    // from that 0.75, so halfway to 0.25 is 0.5.
    FadeAudioAction(source, 0.75f).Update(0);
    FadeAudioAction(source, 1, 0.25f).Update(0.5f);
    EXPECT_EQ(source.Volume(), 0.5f);

    auto& image = AddPart<Motor::CanvasImage>();
    image.SetFillAmount(0.5f);
    // Remembers the fill of 0.5 now and brings it back below.
    ImageFillAction restore(image);
    // The end is taken from the image: a quarter of the way from 1 to 0.5 is 0.875.
    ImageFillAction(image, 1, 1, LivePoint::Last).Update(0.25f);
    EXPECT_EQ(image.FillAmount(), 0.875f);
    restore.Finish();
    EXPECT_EQ(image.FillAmount(), 0.5f);
}

TEST_F(Tweens, CountersRoundTowardsTheirEnd) {
    auto& label = AddPart<Motor::CanvasText>();
    // Takes the counter by value, so each call plays a tween of its own.
    const auto shown = [&](TextNumberAction counter, float time) {
        counter.Update(time);
        return label.Text;
    };
    // 2.5 rounds up to 3 on the way to 10, and 7.5 rounds down to 7 on the way to 0.
    EXPECT_EQ(shown({label, 1, 0, 10, "{0} points"}, 0.25f), "3 points");
    EXPECT_EQ(shown({label, 1, 10, 0}, 0.25f), "7");
    // Starts from the 7 that the label shows: halfway to 50 is 28.5, which becomes 29.
    EXPECT_EQ(shown({label, 1, 50}, 0.5f), "29");
    label.Text = "many";
    // Text that is not a number counts as 0, which gives 25 and a single message in the log.
    EXPECT_EQ(shown({label, 1, 50}, 0.5f), "25");
    EXPECT_EQ(world.Messages(Motor::LogLevel::Information).size(), 1u);

    auto& box = AddPart<Widget<IColored>>();
    // The spaces and the typographic minus must not stop the start from being read as -1000.
    // Halfway to -4000 is -2500, written with one decimal and the separators given below.
    box.SetText(" −1000 ");
    TextBoxNumberAction counter(box, 1, -4000);
    counter.StringFormat = "N1";
    counter.NumberFormat = {.GroupSeparator = ".", .DecimalSeparator = ",", .NegativeSign = "−"};
    counter.Update(0.5f);
    EXPECT_EQ(box.Text(), "−2.500,0");
}

}  // namespace
}  // namespace Zarel::Ui
