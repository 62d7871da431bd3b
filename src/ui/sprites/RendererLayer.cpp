/*
 * Registers a component that declares no data, so that templates can construct it.
 */
#include "ui/sprites/RendererLayer.h"

#include "base/Reflection.h"

namespace Zarel::Ui {

void RendererLayer::Describe(Base::TypeBuilder<RendererLayer>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

}  // namespace Zarel::Ui
