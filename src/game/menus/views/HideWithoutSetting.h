#pragma once

#include "engine/scene/Component.h"

#include <string>

/// Hides its object if the build leaves a text setting empty, so that no link leads nowhere.
class HideWithoutSetting final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<HideWithoutSetting>& type);

    std::string Setting;

private:
    void Start() override;
};
