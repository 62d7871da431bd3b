/*
 * Checks a small scene tree, in which a holds b and d, and b holds c: lookups of components, paths
 * and tags, class tests, changes of parent and the arithmetic of transforms. The fixture builds a
 * new world and the same four objects for each test, so a test may move, hide or reparent them
 * freely. Component lookups are compared as strings of object names, which shows both what was
 * found and in which order.
 */
#include "base/Errors.h"
#include "engine/scene/Scene.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

struct Marked {
    virtual ~Marked() = default;
};

struct Mark : Component, Marked {};
struct Unmarked : Component {};
struct FinalMark final : Component, Marked {};

class TreeTest : public testing::Test {
protected:
    // Marked knows nothing of scene objects, so each mark is first cast across to the Component
    // beside it. The result is dereferenced at once, so a lookup that found nothing must not be
    // passed in.
    static std::string Names(const std::vector<Ref<Marked>>& marks) {
        std::string names;
        for (const Ref<Marked>& mark : marks)
            names += mark.As<Component>()->Object().Name;
        return names;
    }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(actual[axis], expected[axis], 1e-3) << "axis " << axis;
    }

    // Must stay above the objects: members are built in order of declaration, and the objects are
    // created in this world.
    Testing::World world;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", a);
    SceneObject& c = SceneObject::Create("c", b);
    SceneObject& d = SceneObject::Create("d", a);
};

TEST_F(TreeTest, LookUpsGoDepthFirstByInterfaceAndMindActivity) {
    // Added in the order d, c, a, so the expected "acd" can come only from walking the tree.
    for (SceneObject* object : {&d, &c, &a})
        object->AddComponent<Mark>();
    c.Tag = "card";
    const Scene& scene = Scene::Instance();
    EXPECT_EQ(Names(a.GetComponentsInChildren<Marked>()), "acd");
    // b has no mark itself, so the search upwards ends at a and the one downwards at c.
    EXPECT_EQ(Names({b.GetComponentInParent<Marked>(), b.GetComponentInChildren<Marked>()}), "ac");
    EXPECT_EQ(scene.Find("b/c"), &c);
    EXPECT_THAT(scene.FindAllWithTag("card"), testing::ElementsAre(&c));

    // With d moved before b, the walk over inactive objects gives a, d, c. Switching b off also
    // hides c, although c's own flag is untouched.
    d.SetSiblingIndex(0);
    b.SetActive(false);
    EXPECT_EQ(Names(scene.FindComponents<Marked>()), "ad");
    EXPECT_EQ(Names(a.GetComponentsInChildren<Marked>(Inactive::Include)), "adc");
    EXPECT_FALSE(scene.Find("a/b/c"));
    EXPECT_THAT(scene.FindAllWithTag("card"), testing::IsEmpty());
    // A path followed from an object still reaches the inactive c, unlike the search through the
    // scene above.
    EXPECT_EQ(d.Find("../b/c"), &c);
}

// A class's answer is kept once it has been asked, so each class here is asked again, in another order.
TEST_F(TreeTest, EachClassKeepsItsOwnAnswerToWhatItIs) {
    const Component& mark = a.AddComponent<Mark>();
    const Component& unmarked = b.AddComponent<Unmarked>();
    const Component& finalMark = c.AddComponent<FinalMark>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Component::Is<Marked>(mark));
        EXPECT_FALSE(Component::Is<Marked>(unmarked));
        EXPECT_TRUE(Component::Is<Marked>(finalMark));
        EXPECT_TRUE(Component::Is<FinalMark>(finalMark));
        EXPECT_FALSE(Component::Is<FinalMark>(mark));
        EXPECT_FALSE(Component::Is<Mark>(finalMark));
        EXPECT_TRUE(Component::Is<Component>(unmarked));
    }
    EXPECT_EQ(Names(a.GetComponentsInChildren<Marked>()), "ac");
}

TEST_F(TreeTest, RefusesCyclesAndLayersOutOfRange) {
    EXPECT_THROW(a.SetParent(c), Base::ArgumentError);
    EXPECT_THROW(a.SetParent(a), Base::ArgumentError);
    EXPECT_THROW(a.SetLayer(32), Base::RangeError);
    // The refused calls must leave the tree as it was.
    EXPECT_EQ(c.Path(), "a/b/c");
}

TEST_F(TreeTest, AnAncestorsMoveReachesItsDescendantsAndReparentingKeepsEitherSpace) {
    Transform& leaf = c.GetTransform();
    leaf.SetLocalPosition({1, 0, 0});
    // Read after the leaf's own move, so that a different version later can come only from its
    // ancestors.
    const std::uint64_t version = leaf.Version();

    a.GetTransform().SetLocalPosition({10, 0, 5});
    a.GetTransform().SetLocalEulerAngles({0, 0, 90});
    b.GetTransform().SetLocalScale({2, 3, 1});
    EXPECT_NE(leaf.Version(), version);
    // The leaf's (1, 0, 0) is scaled by b to (2, 0, 0), turned by a to (0, 2, 0) and shifted to
    // (10, 2, 5).
    ExpectNear(leaf.Position(), {10, 2, 5});
    ExpectNear(leaf.TransformPoint({0, 1, 0}), {7, 2, 5});
    ExpectNear(leaf.InverseTransformPoint({7, 2, 5}), {0, 1, 0});

    // Without a parent, local and world values are the same, so the world pose just checked must
    // now appear as the local one.
    c.SetParent(nullptr, Keep::World);
    ExpectNear(leaf.LocalPosition(), {10, 2, 5});
    ExpectNear(leaf.LocalEulerAngles(), {0, 0, 90});
    ExpectNear(leaf.LocalScale(), {2, 3, 1});

    // The local (10, 2, 5) is now read in a's space: a quarter turn gives (-2, 10, 5), and the
    // shift by (10, 0, 5) gives (8, 10, 10).
    c.SetParent(a, Keep::Local);
    ExpectNear(leaf.Position(), {8, 10, 10});
}

TEST_F(TreeTest, RotationsKeepTheirSignAndReadAsAnglesFrom0To360) {
    Transform& transform = a.GetTransform();
    // The first argument is w. Scaling to unit length must keep the minus sign, though 1 and -1
    // stand for the same rotation.
    transform.SetLocalRotation(Quaternion(-2, 0, 0, 0));
    EXPECT_EQ(transform.LocalRotation().w, -1);

    const std::pair<Vector3, Vector3> cases[] = {{{0, 0, -90}, {0, 0, 270}},
                                                 {{0, 180, 0}, {0, 180, 0}},
                                                 {{-30, 200, 410}, {330, 200, 50}},
                                                 {{0, 0, 360}, {0, 0, 0}}};
    for (const auto& [set, read] : cases) {
        transform.SetLocalEulerAngles(set);
        ExpectNear(transform.EulerAngles(), read);
    }
}

// Dividing by a scale of zero would give infinity or NaN. Here the axis answers 0 instead: (4, 4,
// 4) under (0, 2, 1) becomes (0, 2, 4).
TEST_F(TreeTest, AScaleOfZeroInvertsToZero) {
    b.GetTransform().SetLocalScale({0, 2, 1});
    ExpectNear(c.GetTransform().InverseTransformPoint({4, 4, 4}), {0, 2, 4});

    d.GetTransform().SetPosition({4, 4, 4});
    d.SetParent(b, Keep::World);
    ExpectNear(d.GetTransform().LocalPosition(), {0, 2, 4});
    ExpectNear(d.GetTransform().LocalScale(), {0, 0.5f, 1});
}

}  // namespace
}  // namespace Motor
