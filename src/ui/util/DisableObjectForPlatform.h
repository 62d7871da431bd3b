#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Switches its object off as it is created. This build stands in for the Android one, so only that field counts.
class DisableObjectForPlatform final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<DisableObjectForPlatform>& type);

    bool DisableForAndroid = false;
    bool DisableForiOS = false;
    bool DisableForOther = false;

private:
    void OnCreate() override;
};

}  // namespace Zarel::Ui
