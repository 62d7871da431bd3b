#pragma once

#include "base/Event.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Motor {

/// Object layers: bit n stands for layer n.
using LayerMask = std::int32_t;
inline constexpr LayerMask AllLayers = -1;

/// An orthographic view along its object's z axis; the object's scale is ignored. Cameras with a target texture draw
/// first, the others after them, each group by rising `Depth`.
class Camera final : public Component {
public:
    static void Describe(Base::TypeBuilder<Camera>& type);

    /// The first enabled camera on an object tagged "MainCamera".
    static Ref<Camera> Main();

    float OrthographicSize = 5;  ///< Half the height of the view, in units.
    Rect Viewport{0, 0, 1, 1};   ///< Fractions of the screen, from its bottom left. Drawing is clipped to it.
    LayerMask CullingMask = AllLayers;
    float Depth = 0;

    /// An object is drawn if its origin lies between these distances. By default what is behind the camera counts too.
    float NearClipPlane = -1000;
    float FarClipPlane = 1000;

    /// What the viewport is cleared to. Without it the camera draws over what is there.
    std::optional<Color> Background;
    std::shared_ptr<Texture> TargetTexture;  ///< From `Texture::CreateTarget`; all of it is drawn to.

    /// Raised in each frame just before this camera draws. Never while headless.
    Base::Event<> BeforeRender;

    /// Width over height: that of the viewport or target, until it is set.
    float Aspect() const;
    void SetAspect(float value) { aspect = value; }

    /// Clears the viewport to transparent before the next drawing.
    void ClearOnce() { clearOnce = true; }

    /// Viewport points run from 0 to 1 and screen points are logical pixels, both from the bottom left. Their z is the
    /// distance in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane, along the view.
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    friend class Composer;

    void OnEnable() override;
    void OnDisable() override;

    Rect ScreenRect() const;
    Vector2 ViewSize() const;

    std::optional<float> aspect;
    bool clearOnce = false;
};

}  // namespace Motor
