#pragma once

#include "engine/core/Math.h"

/// A component that follows the layout of its object.
class IResizable {
public:
    /// The object's size and local position have changed by these amounts.
    virtual void Resize(Motor::Vector2 deltaSize, Motor::Vector2 deltaPosition) = 0;

protected:
    ~IResizable() = default;
};
