/*
 * Shows the chosen layers through a render texture that the camera and the renderer's material
 * share. Start hooks the renderer's visibility event and the camera's pre-render event, then
 * ResetCamera fits the camera, the object's scale and the texture to ClippingSize. After that the
 * two events drive it: one switches the camera with visibility, the other asks for a clear before
 * each drawing if Transparent is set. Both a camera and a renderer must be on the object by Start.
 */
#include "ui/cameras/ClippingRect.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {
namespace {

constexpr float PixelsPerUnit = 100;

/// Layers have no names but their numbers. A mask that takes in the last one means "everything", and lists none.
std::string TextureName(Motor::LayerMask mask) {
    std::string layers;
    // Bit n stands for layer n, so mask 5, binary 101, gives "Clipping Rect [0, 2]".
    for (int layer = 0; mask > 0; ++layer, mask >>= 1)
        if (mask & 1)
            layers += (layers.empty() ? "" : ", ") + std::to_string(layer);
    return "Clipping Rect [" + layers + "]";
}

}  // namespace

void ClippingRect::Describe(Base::TypeBuilder<ClippingRect>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("ClippingLayers", &ClippingRect::ClippingLayers)
        .Field("ClippingSize", &ClippingRect::ClippingSize)
        .Field("Transparent", &ClippingRect::Transparent)
        .Field("DisableRenderOnInvisible", &ClippingRect::DisableRenderOnInvisible);
}

void ClippingRect::ResetCamera() {
    Motor::Camera& camera = *GetComponent<Motor::Camera>();
    // An orthographic size is half the visible height. For a ClippingSize of 4 by 3 it is 1.5, the
    // aspect is 4/3 and the texture below gets 400 by 300 pixels.
    camera.OrthographicSize = ClippingSize.y / 2;
    camera.CullingMask = ClippingLayers;
    camera.SetAspect(ClippingSize.x / ClippingSize.y);
    GetTransform().SetLocalScale({ClippingSize, 0});

    Motor::Renderer& renderer = *GetComponent<Motor::Renderer>();
    if (!renderer.SharedMaterial())
        renderer.SetSharedMaterial(std::make_shared<Motor::Material>());
    auto& shown = renderer.SharedMaterial()->MainTexture;

    const int width = Base::Truncate(ClippingSize.x * PixelsPerUnit);
    const int height = Base::Truncate(ClippingSize.y * PixelsPerUnit);
    // A target of the right size stays in use, so a change of layers alone takes effect through
    // the culling mask, and the texture keeps its old name.
    if (shown && shown->IsTarget() && shown->Size() == Motor::Vector2(width, height))
        return;
    texture = Motor::Texture::CreateTarget(width, height, TextureName(ClippingLayers));
    shown = texture;
    camera.TargetTexture = texture;
    camera.ClearOnce();
}

void ClippingRect::Start() {
    GetComponent<Motor::Renderer>()->VisibilityChanged += {this, &ClippingRect::VisibilityChanged};
    GetComponent<Motor::Camera>()->BeforeRender += {this, &ClippingRect::BeforeRender};
    ResetCamera();
}

void ClippingRect::OnDestroy() {
    // The camera and the renderer are looked up afresh and may be gone by now. Each lets go of its
    // texture only if that is the one made here, so a target assigned by other code stays.
    if (const auto camera = GetComponent<Motor::Camera>(); camera && texture && camera->TargetTexture == texture) {
        camera->TargetTexture.reset();
        camera->SetEnabled(false);  // It would draw over the screen from now on.
    }
    if (const auto renderer = GetComponent<Motor::Renderer>())
        if (const auto& material = renderer->SharedMaterial(); material && material->MainTexture == texture)
            material->MainTexture.reset();
}

void ClippingRect::VisibilityChanged(bool visible) {
    // The flag remembers that hiding switched the camera off. Only then does becoming visible
    // switch it on again, even if DisableRenderOnInvisible was cleared in between.
    if (visible ? reenableOnVisible : DisableRenderOnInvisible) {
        GetComponent<Motor::Camera>()->SetEnabled(visible);
        reenableOnVisible = !visible;
    }
}

void ClippingRect::BeforeRender() {
    if (Transparent)
        GetComponent<Motor::Camera>()->ClearOnce();
}

}  // namespace Zarel::Ui
