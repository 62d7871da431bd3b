#pragma once

#include "engine/scene/Component.h"
#include "ui/layout/IResizable.h"

/// Keeps one of a row of pages a whole number of screens from the first, however wide the screen grows.
class ResizeHelpScreen final : public Motor::Component, public IResizable {
public:
    static void Describe(Base::TypeBuilder<ResizeHelpScreen>& type);

    int Index = 0;

    void Resize(Motor::Vector2 deltaSize, Motor::Vector2 deltaPosition) override;
};
