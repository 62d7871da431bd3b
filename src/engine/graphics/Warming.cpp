/*
 * Asks for rasters ahead of time, or gives them up, by drawing through a painter made for that
 * purpose. Trees go through each renderer's own `Draw`, so the requests match what a frame would
 * ask for. The painter takes its view from the main camera at the time of the call.
 */
#include "engine/graphics/Warming.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Composer.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <glm/ext/matrix_transform.hpp>

namespace Motor {
namespace {

std::optional<Painter> WarmingPainter(Painter::Purpose purpose = Painter::Purpose::Warm) {
    Display* display = Display::Current();
    const Ref<Camera> camera = display ? Camera::Main() : nullptr;
    if (!camera)
        return std::nullopt;
    return Painter(*display, Composer::ScreenViewOf(*camera, display->ScreenArea()), purpose);
}

}  // namespace

bool Warm(const Sprite& sprite, float scale) {
    auto painter = WarmingPainter();
    // Without a painter there is nothing to wait for, so a caller that asks until it hears true
    // can go on.
    if (!painter)
        return true;
    // Only the size matters here, not the pivot: 2 units at scale 1.5 make an area 3 wide.
    const Rect area = Rect::FromCorners({}, sprite.Bounds().Size * scale);
    painter->DrawPicture(*sprite.Texture(), sprite.TextureCoordinates(), area, Color::White);
    return painter->Warmed();
}

bool Warm(const SceneObject& root, float scale, Pose pose) {
    auto painter = WarmingPainter();
    if (!painter)
        return true;
    // Any angle well off the pixel grid will do.
    constexpr float TurnedAngle = 0.2f;
    const float angle = pose == Pose::Turned ? TurnedAngle : 0;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        // The scale multiplies on the object's side of the matrix, so its own world scale stays
        // in: 2 times 1.5 gives 3.
        const Matrix4 placed = glm::scale(renderer->GetTransform().LocalToWorld(), Vector3(scale));
        painter->Place(glm::rotate(placed, angle, Vector3(0, 0, 1)));
        renderer->Draw(*painter);
    }
    return painter->Warmed();
}

void LetGo(const SceneObject& root) {
    auto painter = WarmingPainter(Painter::Purpose::LetGo);
    if (!painter)
        return;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        // `Draw` paints in the object's own space, so the painter must be placed first.
        painter->Place(renderer->GetTransform().LocalToWorld());
        renderer->Draw(*painter);
    }
}

}  // namespace Motor
