/*
 * Declares which tunable values go into the archives, the console or both, and picks the clock
 * behind `Now`.
 */
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"

#include "base/Reflection.h"
#include "foundation/time/TimeUtil.h"

namespace Zarel::Util {

void DefaultGameplayConfigurationConstants::Describe(Base::TypeBuilder<DefaultGameplayConfigurationConstants>& type) {
    using Self = DefaultGameplayConfigurationConstants;
    using enum Base::Audience;
    type.Extends<IConstants>();
    type.For(Archives | Console)
        .Property("UseLocalTime", &Self::UseLocalTime, &Self::SetUseLocalTime)
        .Field("LocalTimeDayOffset", &Self::LocalTimeDayOffset)
        .Property("OverrideReachability", &Self::OverrideReachability, &Self::SetOverrideReachability);
    // Archived like the others, but not offered to the console.
    type.For(Archives).Field("DesignConsoleValueOverrides", &Self::designConsoleValueOverrides);
}

Base::DateTime DefaultGameplayConfigurationConstants::Now() const {
    // An offset of 1 puts the device's clock a day ahead; the offset plays no part in the best
    // guess.
    return UseLocalTime() ? Base::DateTime::UtcNow().AddDays(LocalTimeDayOffset) : TimeUtil::BestGuessCurrentDateTime();
}

}  // namespace Zarel::Util
