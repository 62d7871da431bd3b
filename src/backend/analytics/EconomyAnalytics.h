#pragma once

namespace Zarel::Analytics::EconomyAnalytics {

/// Sends what the player's economy and the store report to the framework's events. Until the program calls it, once at
/// start, they report to nobody.
void Connect();

}  // namespace Zarel::Analytics::EconomyAnalytics
