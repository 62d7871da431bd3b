#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Only marks its object.
class RendererLayer final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<RendererLayer>& type);
};

}  // namespace Zarel::Ui
