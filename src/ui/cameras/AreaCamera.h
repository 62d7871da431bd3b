#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// What an `AreaCamera` needs of the layout node beside it.
class ILayoutArea {
public:
    virtual Motor::Vector2 Size() const = 0;

    /// Puts the middle of the rectangle at the object's origin.
    virtual void CenterAnchor() = 0;

protected:
    ~ILayoutArea() = default;
};

/// Keeps the viewport of the camera beside it on the part of the screen that its layout rectangle covers. Where an edge
/// of the screen cuts the rectangle, the object is shifted so that the camera looks at the middle of what is left.
class AreaCamera final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<AreaCamera>& type);

private:
    void Start() override;
    void LateUpdate() override;

    void FitViewport();

    Motor::Vector2 positionOffset;  ///< The shift in force.

    // What the viewport was last fitted to.
    Motor::Vector2 setPosition;
    Motor::Vector2 setSize;
    Motor::Vector3 lastScale;
};

}  // namespace Zarel::Ui
