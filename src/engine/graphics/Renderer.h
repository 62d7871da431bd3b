#pragma once

#include "base/Event.h"
#include "engine/core/Bounds.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

namespace Motor {

class Painter;

/// Shows something in the world. A camera draws renderers by sorting layer, then order in the layer, then from far to
/// near, then by age; one that is turned away from it is left out.
class Renderer : public Component {
public:
    static void Describe(Base::TypeBuilder<Renderer>& type);

    std::string SortingLayer = "Default";  ///< One of `SortingLayers`.
    int SortingOrder = 0;
    PropertyBlock Properties;

    /// Raised after a frame in which the renderer came into the view of any camera, or left that of all.
    Base::Event<bool> VisibilityChanged;

    /// Null, which draws as white, until one is set or `OwnMaterial` is called.
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    /// A material that no other renderer uses, copied from the shared one at the first call.
    Material& OwnMaterial();

    /// In the world. Right at once after any change, also while inactive.
    Motor::Bounds Bounds() const;
    virtual Motor::Bounds LocalBounds() const = 0;

    /// Whether a camera had it in view in the last frame. Never while headless.
    bool Visible() const { return visible; }

    /// For the engine: paints in the object's own space.
    virtual void Draw(Painter& painter) const = 0;
    /// For the engine: the pixels that `Draw` would paint over wholly, so that what lies under them need not be drawn.
    virtual std::optional<Rect> Cover(const Painter&) const { return std::nullopt; }

protected:
    /// The property block's values, or else the material's.
    Color SurfaceColor() const;
    const Texture* SurfaceTexture() const;

private:
    friend class Composer;

    void OnEnable() final;
    void OnDisable() final;

    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
    bool visible = false;
    bool seen = false;  ///< In the frame being composed.
};

}  // namespace Motor
