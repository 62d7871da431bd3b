/*
 * Checks two components that steer a camera from the layout: one keeps the viewport on a rectangle
 * of the scene, the other renders a clipped region into a texture. Each test builds a small world,
 * changes sizes, positions or visibility, steps the world where the component needs a frame, and
 * reads the result back from the camera.
 */
#include "engine/core/Screen.h"
#include "engine/graphics/MeshRenderer.h"
#include "support/engine/World.h"
#include "ui/cameras/AreaCamera.h"
#include "ui/cameras/ClippingRect.h"

#include <gmock/gmock.h>

namespace Zarel::Ui {
namespace {

using Motor::Camera;
using Motor::Vector2;
using Motor::Vector3;

struct Square final : Motor::Component, ILayoutArea {
    Vector2 Size() const override { return Vector2(2); }
    void CenterAnchor() override {}
};

MATCHER_P4(Covers, x, y, width, height, "") {
    return Motor::Approximately(arg.Min(), Vector2(x, y)) && Motor::Approximately(arg.Size(), Vector2(width, height));
}

TEST(AreaCamera, FollowsItsRectangleAndIsCutAtTheScreensEdges) {
    Testing::World world;
    Motor::Screen::Configure(1000, 800);
    auto& main = world.Add<Camera>();
    main.Object().Tag = Motor::SceneObject::MainCameraTag;
    main.OrthographicSize = 4;

    auto& holder = Motor::SceneObject::Create("Holder");
    auto& area = Motor::SceneObject::Create("Area", holder);
    const auto& camera = area.AddComponent<Camera>();
    area.AddComponent<Square>();
    area.AddComponent<AreaCamera>();
    world.Step();
    // The main camera shows 10 by 8 units, so the 2 by 2 square starts at (5 - 1) / 10 and (4 - 1)
    // / 8 and covers 2 / 10 by 2 / 8.
    EXPECT_THAT(camera.Viewport, Covers(0.4, 0.375, 0.2, 0.25));
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 1);

    holder.GetTransform().SetPosition({5, -4, 0});
    // The square now spans x 4 to 6 and y -5 to -3, of which one unit each way is on screen. The
    // area is moved to the centre of that part, and several frames show that the shift does not
    // add up.
    world.StepFrames(5);
    EXPECT_THAT(camera.Viewport, Covers(0.9, 0, 0.1, 0.125));
    EXPECT_FLOAT_EQ(camera.OrthographicSize, 0.5f);
    EXPECT_TRUE(Motor::Approximately(area.GetTransform().Position(), Vector3(4.5f, -3.5f, 0)));

    holder.GetTransform().SetPosition({7, 0, 0});
    world.Step();
    EXPECT_FALSE(camera.Enabled());
    EXPECT_TRUE(Motor::Approximately(area.GetTransform().LocalPosition(), Vector3()));

    // Three times as wide, the square spans x 4 to 10 and touches the screen again.
    holder.GetTransform().SetLocalScale({3, 1, 1});
    world.Step();
    EXPECT_TRUE(camera.Enabled());
    EXPECT_THAT(camera.Viewport, Covers(0.9, 0.375, 0.1, 0.25));
}

TEST(ClippingRect, OwnsATextureOfItsSizeAndRestsWhileUnseen) {
    Testing::World world;
    auto& camera = world.Add<Camera>();
    auto& quad = camera.Object().AddComponent<Motor::MeshRenderer>();
    auto& clip = camera.Object().AddComponent<ClippingRect>();
    clip.ClippingSize = {3.5f, 1.25f};
    clip.ClippingLayers = 1 << 3 | 1 << 9;
    world.Step();
    // Weak, so that the test itself does not keep the texture alive.
    const std::weak_ptr first = camera.TargetTexture;
    ASSERT_TRUE(camera.TargetTexture);
    EXPECT_EQ(quad.SharedMaterial()->MainTexture, camera.TargetTexture);
    // 100 pixels to a unit; the camera's size below is half the height, 1.25 / 2.
    EXPECT_EQ(camera.TargetTexture->Size(), Vector2(350, 125));
    EXPECT_EQ(camera.TargetTexture->Name, "Clipping Rect [3, 9]");
    EXPECT_EQ(camera.CullingMask, clip.ClippingLayers);
    EXPECT_EQ(camera.OrthographicSize, 0.625f);

    // With nothing changed the texture is kept; a new size then replaces and frees it.
    clip.ResetCamera();
    EXPECT_FALSE(first.expired());
    clip.ClippingSize.x = 1;
    clip.ClippingLayers = Motor::AllLayers;
    clip.ResetCamera();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(camera.TargetTexture->Name, "Clipping Rect []");

    quad.VisibilityChanged(false);
    EXPECT_FALSE(camera.Enabled());
    quad.VisibilityChanged(true);
    EXPECT_TRUE(camera.Enabled());

    const std::weak_ptr second = camera.TargetTexture;
    clip.Destroy();
    world.Step();
    EXPECT_TRUE(second.expired());
}

}  // namespace
}  // namespace Zarel::Ui
