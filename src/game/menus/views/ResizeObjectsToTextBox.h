#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Motor {
class TextMesh;
}

namespace Zarel::Ui {
class ScrollController;
}

/// Makes room as the first text on or below its object grows or shrinks.
class ResizeObjectsToTextBox final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ResizeObjectsToTextBox>& type);

    std::vector<Motor::Ref<Motor::SceneObject>> Objects;             ///< These grow downwards.
    std::vector<Motor::Ref<Zarel::Ui::ScrollController>> Scrollers;  ///< These gain a page for each whole unit.
    std::vector<Motor::Ref<Motor::SceneObject>> MoveObjects;         ///< These move down.

private:
    void Start() override;
    void Update() override;

    Motor::Ref<Motor::TextMesh> text;
    float oldHeight = 0;
};
