#pragma once

#include <optional>
#include <string>
#include <vector>

/// What an interstitial ad point is doing, as it was when asked: for the design console.
struct InterstitialAdPointStatus {
    std::string AdPointName;
    bool Incentivized = false;
    std::optional<std::string> CurrentAdAdapter;  ///< The type of each; none without one.
    std::optional<std::string> LoadingAdAdapter;
    bool HasAd = false;
    /// The "type" of each configuration in the order they are tried ("<unknown>" where there is none), and of those
    /// still to be tried in this round.
    std::vector<std::string> Configurations;
    std::vector<std::string> ValidConfigurations;
};
