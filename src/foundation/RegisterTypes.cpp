#include "foundation/RegisterTypes.h"

#include "base/Reflection.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/lifecycle/InitializationScript.h"

namespace Zarel::Util {

void RegisterTypes() {
    Base::TypeRegistry::Instance()
        .Add<InitializationScript, DefaultGameplayConfigurationConstants, Platform::NetworkReachability>();
}

}  // namespace Zarel::Util
