#pragma once

#include "engine/scene/Component.h"
#include "ui/layout/IResizable.h"
#include "ui/tweens/TweenTargets.h"

#include <memory>

namespace Motor {
class Mesh;
class Sprite;
}  // namespace Motor

namespace Zarel::Ui {

/// Draws a sprite at any size as a nine-slice, through the mesh renderer on its object, which it adds if there is none.
/// Lengths are in the sprite's units. However much is set, the mesh is rebuilt once, after the frame's updates.
///
/// A rebuild corrects the settings: borders leave at least a pixel of centre, and the size is at least the sprite's.
class NinePoint final : public Motor::Component, public IResizable, public IColoredMesh {
public:
    enum class DrawMode {
        Stretch,
        Tile,               ///< Edges and centre repeat at the sprite's own size.
        StretchEdges,       ///< Without the centre.
        TileEdges,          ///< Without the centre.
        Crop,               ///< The centre alone, at its own size and place.
        StretchKeepCenter,  ///< The borders take all the extra size.
    };

    static void Describe(Base::TypeBuilder<NinePoint>& type);

    const std::shared_ptr<Motor::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Motor::Sprite> value) { Change(sprite, std::move(value)); }
    /// The sprite together with the borders that its picture declares.
    void SetSlicedSprite(std::shared_ptr<Motor::Sprite> value);

    DrawMode DrawingMode() const { return drawMode; }
    void SetDrawingMode(DrawMode value) { Change(drawMode, value); }

    float TopBorder() const { return highBorder.y; }
    float LeftBorder() const { return lowBorder.x; }
    float RightBorder() const { return highBorder.x; }
    float BottomBorder() const { return lowBorder.y; }
    void SetTopBorder(float value) { Change(highBorder.y, value); }
    void SetLeftBorder(float value) { Change(lowBorder.x, value); }
    void SetRightBorder(float value) { Change(highBorder.x, value); }
    void SetBottomBorder(float value) { Change(lowBorder.y, value); }

    Motor::Vector2 DesiredSize() const { return desiredSize; }
    void SetDesiredSize(Motor::Vector2 value) { Change(desiredSize, value); }
    void Resize(Motor::Vector2 deltaSize, Motor::Vector2 deltaPosition) override;

    /// The tint; transparent until it is set.
    Motor::Color Color() const override { return color; }
    void SetColor(Motor::Color value) override { Change(color, value); }

    /// The point at the object's origin, in fractions of the drawn size from the bottom left.
    Motor::Vector2 Pivot() const;

    void MarkDirty();
    /// Rebuilds now what would be rebuilt later. Without a sprite nothing is built.
    void UpdateRendererIfNecessary();
    void UpdateRendererTextureAndColor();

private:
    void Start() override { UpdateRendererIfNecessary(); }
    void LateUpdate() override { UpdateRendererTextureAndColor(); }

    template <class Value>
    void Change(Value& setting, Value value) {
        setting = std::move(value);
        MarkDirty();
    }

    void CorrectInvalidSettings();
    void ResetCoordinates();

    std::shared_ptr<Motor::Sprite> sprite;
    DrawMode drawMode = DrawMode::Stretch;
    Motor::Vector2 lowBorder;   ///< Left and bottom.
    Motor::Vector2 highBorder;  ///< Right and top.
    Motor::Vector2 desiredSize;
    Motor::Color color = Motor::Color::Clear;
    std::shared_ptr<Motor::Mesh> mesh;
    bool dirty = false;
    bool rebuildScheduled = false;
};

void Describe(Base::TypeBuilder<NinePoint::DrawMode>& type);

}  // namespace Zarel::Ui
