/*
 * Applies a layer, a sorting layer or a shift in sorting order to a whole object tree. Plain
 * layers go through the subtree, while the sorting functions collect the renderers and, in two of
 * the three cases, the control layers too. Both sorting layer overloads share `MoveRenderers` and
 * end up storing a name.
 */
#include "ui/util/GameObjectExtensions.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/ControlLayer.h"

namespace Zarel::Util {
inline namespace GameObjectExtensions {
namespace {

template <class T>
std::vector<Motor::Ref<T>> AllIn(const Motor::SceneObject& object) {
    return object.GetComponentsInChildren<T>(Motor::Inactive::Include);
}

void MoveRenderers(const Motor::SceneObject& object, const std::string& layerName) {
    for (const auto& renderer : AllIn<Motor::Renderer>(object))
        renderer->SortingLayer = layerName;
}

}  // namespace

void SetLayerRecursively(Motor::SceneObject& object, int layer) {
    for (const auto& member : object.Subtree())
        member->SetLayer(layer);
}

void SetSortingLayerRecursively(Motor::SceneObject& object, const std::string& layerName) {
    MoveRenderers(object, layerName);
    for (const auto& layer : AllIn<Ui::ControlLayer>(object))
        layer->LayerName = layerName;
}

void SetSortingLayerRecursively(Motor::SceneObject& object, int layerID) {
    const auto& names = Motor::SortingLayers::Instance().Names;
    // With three layers, 0 to 2 are valid. The check comes before any renderer is touched, so a
    // bad number changes nothing.
    if (layerID < 0 || layerID >= std::ssize(names))
        throw Base::RangeError("There is no sorting layer " + std::to_string(layerID));
    MoveRenderers(object, names[static_cast<std::size_t>(layerID)]);
}

// Adds the same amount to each order, so with a shift of 10, orders 1 and 3 become 11 and 13 and
// keep their distance. Overflow in plain signed addition would be undefined, hence `WrappingAdd`.
void AdjustSortingOrderRecursively(Motor::SceneObject& object, int adjustment) {
    for (const auto& renderer : AllIn<Motor::Renderer>(object))
        renderer->SortingOrder = Base::WrappingAdd(renderer->SortingOrder, adjustment);
    for (const auto& layer : AllIn<Ui::ControlLayer>(object))
        layer->OrderInLayer = Base::WrappingAdd(layer->OrderInLayer, adjustment);
}

}  // namespace GameObjectExtensions
}  // namespace Zarel::Util
