#pragma once

#include "ads/AdAdapter.h"
#include "base/Variant.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Zarel::Saving {
class AwardData;
}

namespace Testing {

/// An interstitial network that answers each load as its script says, or not at all until the test answers.
class ScriptedAdapter final : public Zarel::Ondrel::InterstitialAdAdapter {
public:
    enum class Answer { Fill, Fail, FailForGood };

    ScriptedAdapter(std::string type, Base::DictionaryPtr config) : Config(std::move(config)), type(std::move(type)) {}

    /// The answers to the next loads, first first. A load with none left waits for `Fill` or `Fail`.
    std::deque<Answer> Script;
    Base::DictionaryPtr Config;                   ///< What it was made from.
    std::vector<std::string>* LoadLog = nullptr;  ///< Where each load adds the type, if anywhere.
    int Loads = 0;
    int Shows = 0;

    std::string Type() const override { return type; }
    bool AdReady() const override { return ready; }
    bool AdLoading() const { return loading; }
    void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) override;
    void DoShowInterstitial(Base::Action runWhenDone) override;

    void Fill();
    void Fail(bool dontRetry = false);
    /// Ends the ad on screen, having first reported the rewarded action when it was completed.
    void Close(bool completed, std::shared_ptr<Zarel::Saving::AwardData> reward = nullptr);

private:
    std::string type;
    bool loading = false;
    bool ready = false;
    Base::Action runOnClose;
};

/// A banner network that loads when the test says, and notes the sizes it is asked for.
class ScriptedBannerAdapter final : public Zarel::Ondrel::BannerAdAdapter {
public:
    explicit ScriptedBannerAdapter(std::string type) : type(std::move(type)) {}

    std::vector<std::pair<int, int>> Loads;       ///< The sizes of each load.
    std::vector<std::pair<int, int>> FreshLoads;  ///< The sizes of each request for a fresh banner.

    std::string Type() const override { return type; }
    bool AdReady() const override { return ready; }
    void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) override;
    void DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) override;
    void Fill();

private:
    std::string type;
    bool loading = false;
    bool ready = false;
};

}  // namespace Testing
