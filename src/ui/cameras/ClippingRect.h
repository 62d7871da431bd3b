#pragma once

#include "engine/graphics/Camera.h"

namespace Zarel::Ui {

/// Clips what some layers hold to a rectangle: the camera beside it draws them into a texture, which the renderer
/// beside it, usually a quad, shows.
class ClippingRect final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ClippingRect>& type);

    Motor::LayerMask ClippingLayers = 0;
    Motor::Vector2 ClippingSize;  ///< In world units.
    bool Transparent = false;     ///< Clears the texture before every drawing.
    bool DisableRenderOnInvisible = true;

    /// Runs at the start. Call it again after changing the layers or the size.
    void ResetCamera();

private:
    void Start() override;
    void OnDestroy() override;

    void VisibilityChanged(bool visible);
    void BeforeRender();

    std::shared_ptr<Motor::Texture> texture;
    bool reenableOnVisible = false;
};

}  // namespace Zarel::Ui
