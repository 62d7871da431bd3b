#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// For the root of a template made under a parent that is laid out already: at its start it catches up with all that
/// the parent has grown.
class ResizePrefab final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ResizePrefab>& type);

private:
    void Start() override;
};

}  // namespace Zarel::Ui
