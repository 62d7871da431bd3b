#pragma once

#include "engine/core/Color.h"

namespace Motor {
class Component;
}

namespace Zarel::Ui {

/// Reads and writes a value that each kind of component keeps in a way of its own. The default pair does nothing.
template <class Value>
struct Accessors {
    Value (*Get)(Motor::Component&) = [](Motor::Component&) { return Value(); };
    void (*Set)(Motor::Component&, Value) = [](Motor::Component&, Value) {};
};

/// For a sprite renderer, a mesh renderer's own material, a canvas graphic or an `IColored`.
Accessors<Motor::Color> ColorAccessorsFor(const Motor::Component* component);

/// For a sprite renderer, a mesh renderer's own material, a canvas group, renderer or graphic, or an `IColoredMesh`.
Accessors<float> OpacityAccessorsFor(const Motor::Component* component);

}  // namespace Zarel::Ui
