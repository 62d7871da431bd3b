/*
 * Completes an object when its graphic is created; components already present are kept.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Motor {

void Graphic::OnCreate() {
    Object().GetOrAddComponent<RectTransform>();
    Object().GetOrAddComponent<CanvasRenderer>();
}

}  // namespace Motor
