/*
 * Prefers the clock of the gameplay constants, and uses the best guess while there are none.
 */
#include "foundation/time/GameTime.h"

#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "foundation/time/TimeUtil.h"

namespace Zarel::Util::GameTime {

Base::DateTime Now() {
    const auto constants = GameplayConfigurationConstantsManager::Instance();
    return constants ? constants->Now() : TimeUtil::BestGuessCurrentDateTime();
}

bool UsingDeviceTime() {
    const auto constants = GameplayConfigurationConstantsManager::Instance();
    // Without constants this is false, in line with `Now`, which then uses the best guess.
    return constants && constants->UseLocalTime();
}

}  // namespace Zarel::Util::GameTime
