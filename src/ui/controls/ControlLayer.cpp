#include "ui/controls/ControlLayer.h"

#include "base/Reflection.h"

namespace Zarel::Ui {

void ControlLayer::Describe(Base::TypeBuilder<ControlLayer>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("LayerName", &ControlLayer::LayerName)
        .Field("OrderInLayer", &ControlLayer::OrderInLayer);
}

}  // namespace Zarel::Ui
