#pragma once

#include "platform/DeviceUse.h"

namespace Zarel::Util::AndroidMonkeyToolHelper {

/// Whether a random exerciser is driving the device, which must be kept from links and purchases.
inline bool CheckIfUserIsMonkey() {
    return Platform::DeviceUse::Instance().IsUserAMonkey();
}

}  // namespace Zarel::Util::AndroidMonkeyToolHelper
