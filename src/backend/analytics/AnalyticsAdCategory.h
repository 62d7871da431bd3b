/*
 * Sorts ads into four kinds, of which `AdDisplayed` singles out Incentivized.
 */
#pragma once

namespace Zarel::Ondrel {

enum class AnalyticsAdCategory { Banner, Interstitial, Incentivized, Promotional };

}  // namespace Zarel::Ondrel
