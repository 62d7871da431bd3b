#pragma once

#include "engine/scene/Component.h"

/// Keeps the templates on and below its object at their design size.
class DontResizePrefab final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<DontResizePrefab>& type);

private:
    void OnCreate() override;
};
