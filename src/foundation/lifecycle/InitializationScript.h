#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Util {

/// Starts the framework, then sends "DoInitialization" to the other start-up components on its object.
class InitializationScript : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<InitializationScript>& type);

    bool InitializeOnAwake = true;

    /// Only the first call in a process does anything, even if a step of it raises.
    void Initialize();

private:
    void OnCreate() override;
};

}  // namespace Zarel::Util
