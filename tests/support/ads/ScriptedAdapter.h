#pragma once

#include "ads/AdAdapter.h"
#include "base/Variant.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarel::Saving {
class AwardData;
}

namespace Testing {

/// An interstitial network that answers each load as its script says, or not at all until the test answers. It keeps
/// the base's time-out, so a load left unanswered fails once that has passed.
class ScriptedAdapter final : public Zarel::Ondrel::InterstitialAdAdapter {
public:
    enum class Answer { Fill, Fail, FailForGood };

    ScriptedAdapter(std::string type, Base::DictionaryPtr config)
        : InterstitialAdAdapter(config), Config(std::move(config)), type(std::move(type)) {}

    /// The answers to the next loads, first first. A load with none left waits for `Fill` or `Fail`.
    std::deque<Answer> Script;
    Base::DictionaryPtr Config;                   ///< What it was made from.
    std::vector<std::string>* LoadLog = nullptr;  ///< Where each load adds the type, if anywhere.
    int Loads = 0;
    int Shows = 0;

    std::string Type() const override { return type; }
    void LoadAd() override;
    void ShowInterstitial() override { ++Shows; }

    void Fill() { LoadedAd(); }
    void Fail(bool dontRetry = false) { FailedToLoadAd(std::string("scripted"), dontRetry); }
    /// Ends the ad on screen, having first reported the rewarded action when it was completed.
    void Close(bool completed, std::shared_ptr<Zarel::Saving::AwardData> reward = nullptr);

private:
    std::string type;
};

/// A banner network that loads when the test says, and notes what it is asked to do.
class ScriptedBannerAdapter final : public Zarel::Ondrel::BannerAdAdapter {
public:
    explicit ScriptedBannerAdapter(std::string type, Base::DictionaryPtr config = {})
        : BannerAdAdapter(config), type(std::move(type)) {}

    std::vector<std::pair<int, int>> Loads;       ///< The sizes of each load.
    std::vector<std::pair<int, int>> FreshLoads;  ///< The sizes of each request for a fresh banner.
    int Unloads = 0;
    int Installs = 0;
    std::vector<bool> Views;        ///< Each time it was shown or hidden.
    bool RaiseOnFreshLoad = false;  ///< A request for a fresh banner raises, as a broken network would.

    /// Shown last, and not unloaded since.
    bool OnScreen() const { return Installs > 0 && !Views.empty() && Views.back(); }

    std::string Type() const override { return type; }
    void LoadAd(int maxBannerWidth, int maxBannerHeight) override {
        Loads.emplace_back(maxBannerWidth, maxBannerHeight);
    }
    void UnloadAd() override { ++Unloads; }
    void LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) override;
    void InstallAdToScreen(int /*adAlignment*/, int /*maxBannerWidth*/, int /*maxBannerHeight*/) override {
        ++Installs;
    }
    void UpdateViewOnScreen(bool viewOnScreen) override { Views.push_back(viewOnScreen); }

    void Fill() { LoadedAd(); }

private:
    std::string type;
};

}  // namespace Testing
