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

void Warm(const Sprite& sprite, float scale) {
    if (auto painter = WarmingPainter()) {
        const Rect area = Rect::FromCorners({}, sprite.Bounds().Size * scale);
        painter->DrawPicture(*sprite.Texture(), sprite.TextureCoordinates(), area, Color::White);
    }
}

void Warm(const SceneObject& root, float scale) {
    auto painter = WarmingPainter();
    if (!painter)
        return;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        painter->Place(glm::scale(renderer->GetTransform().LocalToWorld(), Vector3(scale)));
        renderer->Draw(*painter);
    }
}

void LetGo(const SceneObject& root) {
    auto painter = WarmingPainter(Painter::Purpose::LetGo);
    if (!painter)
        return;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        painter->Place(renderer->GetTransform().LocalToWorld());
        renderer->Draw(*painter);
    }
}

}  // namespace Motor
