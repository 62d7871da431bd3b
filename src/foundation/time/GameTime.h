#pragma once

#include "base/time/DateTime.h"

/// The clock of game rules, expiry dates and promotions: the best-guess time, unless a tester has moved it through the
/// gameplay constants.
namespace Zarel::Util::GameTime {

Base::DateTime Now();
bool UsingDeviceTime();

}  // namespace Zarel::Util::GameTime
