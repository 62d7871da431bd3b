#include "game/table/BackdropCover.h"

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void BackdropCover::Describe(Base::TypeBuilder<BackdropCover>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void BackdropCover::Start() {
    for (const auto& object : Motor::Scene::Instance().FindAllWithTag(BackdropTag))
        if (const auto camera = object->GetComponent<Motor::Camera>())
            backdrop = camera;
}

// After the camera beside it has been fitted to what shows of the table, as the table slides.
void BackdropCover::LateUpdate() {
    ShowBackdrop(!CoversTheWindow());
}

void BackdropCover::OnDisable() {
    ShowBackdrop(true);
}

bool BackdropCover::CoversTheWindow() const {
    const auto view = GetComponent<Motor::Camera>();
    if (!view || !view->ActiveAndEnabled())
        return false;
    constexpr float Tolerance = 1e-4f;
    const Motor::Rect& seen = view->Viewport;
    return seen.X < Tolerance && seen.Y < Tolerance && seen.Width > 1 - Tolerance && seen.Height > 1 - Tolerance;
}

void BackdropCover::ShowBackdrop(bool shown) const {
    if (backdrop && backdrop->Enabled() != shown)
        backdrop->SetEnabled(shown);
}
