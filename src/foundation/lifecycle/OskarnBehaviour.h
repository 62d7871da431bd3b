#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Util {

/// Hands the engine's callbacks and the platform's messages to the lifecycle hub.
class OskarnBehaviour : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<OskarnBehaviour>& type);

private:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

    void NativeCallback(const std::string& json);
    void HandleURL();
};

}  // namespace Zarel::Util
