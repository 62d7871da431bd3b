#pragma once

#include <string>

namespace Motor {
class SceneObject;
}

namespace Zarel::Util {

/// Each of these works on an object and all below it, inactive ones included.
inline namespace GameObjectExtensions {

void SetLayerRecursively(Motor::SceneObject& object, int layer);

/// Moves renderers and control layers.
void SetSortingLayerRecursively(Motor::SceneObject& object, const std::string& layerName);

/// Moves renderers only. The identifier is the layer's place in `Motor::SortingLayers`; any other raises `RangeError`.
void SetSortingLayerRecursively(Motor::SceneObject& object, int layerID);

/// Shifts renderers and control layers.
void AdjustSortingOrderRecursively(Motor::SceneObject& object, int adjustment);

}  // namespace GameObjectExtensions
}  // namespace Zarel::Util
