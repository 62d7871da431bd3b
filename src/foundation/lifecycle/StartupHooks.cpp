/*
 * Keeps the one shared set of start-up hooks in Base::Services.
 */
#include "foundation/lifecycle/StartupHooks.h"

#include "base/Services.h"

namespace Zarel::Util {

StartupHooks& StartupHooks::Instance() {
    return Base::Services::Get<StartupHooks>();
}

}  // namespace Zarel::Util
