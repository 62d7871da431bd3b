/*
 * Exercises small helpers on their own: delayed calls, transform replacement, vector geometry and
 * parsing, native string arrays and a platform switch. Tests that need a scene create a World
 * first, and where work is deferred they step it before looking at the result. The geometry and
 * parsing checks call free functions with values picked to sit just inside or outside a limit.
 */
#include "base/Errors.h"
#include "engine/graphics/Camera.h"
#include "engine/resources/Template.h"
#include "support/engine/World.h"
#include "ui/RegisterTypes.h"
#include "ui/util/LoomBehaviourExtensions.h"
#include "ui/util/NativeUtil.h"
#include "ui/util/TransformExtensions.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Motor::SceneObject;
using Motor::Vector2;
using Motor::Vector3;
using testing::ElementsAre;
using testing::Optional;

struct Ticker final : Motor::Component {
    void Tick() { ++Ticks; }
    // Cancels its own repetition from inside the call, so the scheduler has to cope with an entry
    // that is removed while it runs.
    void TickOnce() {
        Tick();
        CancelInvoke(*this, {this, &Ticker::TickOnce});
    }

    int Ticks = 0;
};

TEST(DelayedCalls, ComeLaterAndRepeatUntilAllOfThatMethodAreCancelled) {
    Testing::World world;
    auto& ticker = world.Add<Ticker>();
    // A delay of 0 still waits for the next step, even one that lasts no time, and does not run
    // inside Invoke.
    Invoke(ticker, {&ticker, &Ticker::Tick}, 0);
    EXPECT_EQ(ticker.Ticks, 0);
    world.Step(0);
    EXPECT_EQ(ticker.Ticks, 1);
    world.StepFrames(3);
    EXPECT_EQ(ticker.Ticks, 1);

    // Ticks stands at 1. In the next three seconds the first repeater fires at 2 and 3 and the
    // second at 3, which makes 4. Cancelling Tick ends both but spares TickOnce, which fires at 5
    // and then cancels itself, so the nine further seconds add just one.
    InvokeRepeating(ticker, {&ticker, &Ticker::Tick}, 2, 1);
    InvokeRepeating(ticker, {&ticker, &Ticker::Tick}, 3, 1);
    InvokeRepeating(ticker, {&ticker, &Ticker::TickOnce}, 5, 1);
    world.StepFrames(3, 1);
    EXPECT_EQ(ticker.Ticks, 4);
    CancelInvoke(ticker, {&ticker, &Ticker::Tick});
    world.StepFrames(9, 1);
    EXPECT_EQ(ticker.Ticks, 5);
}

TEST(DelayedCalls, LetGoOfWhatTheyCapturedWhenTheyEnd) {
    Testing::World world;
    auto& ticker = world.Add<Ticker>();
    const auto token = std::make_shared<int>();
    Invoke(
        ticker, [token] {}, 0);
    InvokeRepeating(
        ticker, [token] {}, 0, 1);
    world.Step();
    // The two owners are the local variable and the repeating call; the single call has run and
    // released its copy. Destroying the component must release the other.
    EXPECT_EQ(token.use_count(), 2);
    ticker.Destroy();
    world.Step();
    EXPECT_EQ(token.use_count(), 1);
}

TEST(TransformExtensions, ReplacingTakesTheOthersPlaceInTreeAndSpace) {
    Testing::World world;
    auto& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    SceneObject::Create("First", parent);
    Motor::Transform& old = SceneObject::Create("Old", parent).GetTransform();
    SceneObject::Create("Last", parent);
    // With the parent at x = 5, this local position is (6, 2, 3) in the world, so mixing up the
    // two spaces would show in the check below.
    old.SetLocalPosition({1, 2, 3});
    old.SetLocalScale({2, 2, 1});

    Motor::Transform& fresh = SceneObject::Create("Fresh").GetTransform();
    // Fresh must land between First and Last at index 1, and the count of 3 shows that Old has
    // left the parent.
    Replace(fresh, old, true);
    world.Step();
    ASSERT_EQ(parent.ChildCount(), 3);
    EXPECT_EQ(parent.Child(1).Name, "Fresh");
    EXPECT_EQ(GetRelativePosition(fresh, parent.GetTransform()), Vector3(1, 2, 3));
    EXPECT_EQ(fresh.LocalScale(), Vector3(2, 2, 1));
}

TEST(VectorUtilities, FrustumsLeaveOutTheirBoundary) {
    Testing::World world;
    auto& camera = world.Add<Motor::Camera>();
    EXPECT_TRUE(VectorUtilities::IsInCameraFrustum({0, 4.9f, 1}, camera));
    EXPECT_FALSE(VectorUtilities::IsInCameraFrustum({0, 5, 1}, camera));
    EXPECT_FALSE(VectorUtilities::IsInCameraFrustum({0, 0, 2000}, camera));

    // From x = 10 along the world's x, at twice the size.
    const auto sees = [](Vector3 point) {
        // Scale 2 moves the near and far limits from 1 and 5 to 2 and 10, that is to x = 12 and x
        // = 20. At x = 14 the distance is 4, so 90 degrees gives a half-height of 4 and the aspect
        // of 2 a half-width of 8, measured along z after the turn.
        return VectorUtilities::IsInFrustum(point, {10, 0, 0}, Motor::FromEuler(0, 90, 0), Vector3(2), {90, 2, 1, 5});
    };
    EXPECT_TRUE(sees({14, 3.9f, 7.9f}));
    EXPECT_TRUE(sees({19, 0, 0}));
    for (const Vector3& outside : {Vector3(14, 4.1f, 0), {14, 0, -8.1f}, {11, 0, 0}, {21, 0, 0}, {6, 0, 0}})
        EXPECT_FALSE(sees(outside));
}

TEST(VectorUtilities, MeasuresToSegmentsAndCrossesLines) {
    using namespace VectorUtilities;
    const Vector3 start(1, 0, 0);
    const Vector3 end(5, 0, 0);
    // The nearest spots are the start, the inside and the end of the segment in turn, each leaving
    // sides of 3 and 4 and so a distance of 5.
    for (const Vector3& point : {Vector3(-2, 4, 0), {2, 3, 4}, {8, 0, 4}})
        EXPECT_FLOAT_EQ(DistanceFromPointToSegment(start, end, point), 5);
    // A segment of no length counts as a point, where projecting onto it would divide by zero.
    EXPECT_FLOAT_EQ(DistanceFromPointToSegment(start, start, end), 4);
    // Each pair gives two points on an endless line: y = x + 1 meets x = 3 at (3, 4), beyond the
    // points given. The next pair of lines is parallel and has no answer.
    EXPECT_EQ(FindIntersection({0, 1}, {1, 2}, {3, 0}, {3, 1}), Vector2(3, 4));
    EXPECT_FALSE(FindIntersection({0, 0}, {1, 1}, {0, 1}, {2, 3}));
}

TEST(VectorUtilities, ReadsVectorsAndEveryStyleOfNumber) {
    using namespace VectorUtilities;
    // A run of commas and spaces separates just once. Text after the last number needed is
    // ignored, but too few numbers fail.
    EXPECT_EQ(TryParse<Vector3>("1, -2.5,,  3e1"), Vector3(1, -2.5f, 30));
    EXPECT_EQ(TryParse<Vector2>("1 2 x"), Vector2(1, 2));
    EXPECT_FALSE(TryParse<Vector3>("1, 2"));
    EXPECT_FALSE(TryParse<Vector2>("1 x"));
    // A minus may lead or trail, or parentheses may stand for it, and the currency sign may sit at
    // either end. Two marks of the same kind, or parentheses around a minus, are refused.
    for (const char* text : {" -1,200 ", "(1200)", "1200-", "(¤1.2e3)", "¤-1200", "-12000e-1¤"})
        EXPECT_EQ(TryParseFloat(text), -1200) << text;
    for (const char* text : {"", "()", "(", "--1", "(-1)", "-1-", "¤1¤"})
        EXPECT_FALSE(TryParseFloat(text)) << text;
}

// That every block is freed, once and by its own allocator, is for the sanitizers to say.
TEST(NativeUtil, ArraysMakeTheRoundTrip) {
    using namespace NativeUtil;
    using Strings = std::vector<std::optional<std::string>>;
    // An empty string must come back as an entry of its own, and the card symbol needs two UTF-16
    // units.
    EXPECT_THAT(ToStringArray(StringArrayToIntPtr(Strings{"", "♥ 🂱"})), Optional(ElementsAre("", "♥ 🂱")));
    EXPECT_FALSE(ToStringArray(StringArrayToIntPtr(std::nullopt)));
    EXPECT_THAT(
        [] {
            FreeStringArray(StringArrayToIntPtr(Strings{"a", std::nullopt}));
        },
        testing::ThrowsMessage<Base::ArgumentError>(testing::HasSubstr("strings[1]")));

    // The strings stay allocated after this call and belong to the caller, hence the free once the
    // text has been compared.
    const auto pointers = ToIntPtrArray(StringArrayToIntPtr(Strings{"ab"})).value();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(std::u16string_view(static_cast<char16_t*>(pointers[0])) == u"ab");
    std::free(pointers[0]);
}

TEST(DisableObjectForPlatform, HeedsOnlyTheAndroidSwitch) {
    // Registering the types lets the template find the component by its name. No step follows
    // Instantiate, so the switch must already have acted by then.
    Testing::World world(Ui::RegisterTypes);
    const auto& root = Motor::Template::Parse(R"({"children": {
        "Off": {"DisableObjectForPlatform": {"DisableForAndroid": true}},
        "On": {"DisableObjectForPlatform": {"DisableForiOS": true, "DisableForOther": true}}}})")
                           ->Instantiate();
    EXPECT_FALSE(root.Child(0).ActiveSelf());
    EXPECT_TRUE(root.Child(1).ActiveSelf());
}

}  // namespace
}  // namespace Zarel::Util
