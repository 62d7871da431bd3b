#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Places an object in the drawing order for hit tests, where it has no renderer or should not go by it.
class ControlLayer final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ControlLayer>& type);

    std::string LayerName;  ///< Empty stands for "Default".
    int OrderInLayer = 0;
};

}  // namespace Zarel::Ui
