#include "ads/bridges/AmazonBannerAdapter.h"

#include "ads/AdManager.h"
#include "ads/bridges/AdNetworkClasses.h"
#include "ads/bridges/NetworkFailures.h"
#include "backend/Ondrel.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "platform/Settings.h"

namespace Zarel::Ondrel {
namespace {

/// Amazon's banners are 50 high, whatever room the point has.
constexpr int AmazonBannerHeight = 50;

std::shared_ptr<AmazonAdManager> FindAmazonClass() {
    try {
        return std::dynamic_pointer_cast<AmazonAdManager>(
            AdNetworkClasses::Instance().Find(AmazonAdManager::ClassName));
    } catch (const std::exception& error) {
        Ondrel::LogWarning(std::string("Could not look for the Amazon ad class: ") + error.what());
        return nullptr;
    }
}

}  // namespace

AmazonBannerAdapter::AmazonBannerAdapter(const Base::DictionaryPtr& configuration)
    : BannerAdAdapter(configuration), amazonManagerClassReference(FindAmazonClass()) {
    if (amazonManagerClassReference)
        Configure(configuration);
}

void AmazonBannerAdapter::Configure(const Base::DictionaryPtr& configuration) {
    const bool samples = AdManager::ShouldLoadSampleAds();
    const std::string key = samples ? Platform::Settings::Instance().Text(SampleAppKeySetting)
                                    : Util::DictionaryExtensions::Get<std::string>(configuration, "appID");
    if (key.empty())
        return;
    AmazonAdManager& amazon = *amazonManagerClassReference;
    amazon.AdViewDidCollapseEvent += {this, &AmazonBannerAdapter::HandleAdViewDidCollapseEvent};
    amazon.AdViewDidFailToLoadEvent += {this, &AmazonBannerAdapter::HandleAdViewDidFailToLoadEvent};
    amazon.AdViewDidLoadEvent += {this, &AmazonBannerAdapter::HandleAdViewDidLoadEvent};
    amazon.AdViewWillExpandEvent += {this, &AmazonBannerAdapter::HandleAdViewWillExpandEvent};
    amazon.ConfigureAmazonAd(key);
    if (samples)
        amazon.SetShouldLoadSampleAds(true);
}

void AmazonBannerAdapter::LoadAd(int maxBannerWidth, int /*maxBannerHeight*/) {
    if (!amazonManagerClassReference) {
        FailedToLoadAd(std::string(ClassNotFoundReason), true);
        return;
    }
    amazonManagerClassReference->LoadAd(maxBannerWidth, AmazonBannerHeight);
}

void AmazonBannerAdapter::LoadFreshBannerAd(int maxBannerWidth, int /*maxBannerHeight*/) {
    if (amazonManagerClassReference)
        amazonManagerClassReference->LoadAd(maxBannerWidth, AmazonBannerHeight);
}

void AmazonBannerAdapter::UnloadAd() {
    if (amazonManagerClassReference)
        amazonManagerClassReference->UnloadAd();
}

void AmazonBannerAdapter::InstallAdToScreen(int /*adAlignment*/, int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    if (amazonManagerClassReference)
        amazonManagerClassReference->ShowAd();
}

void AmazonBannerAdapter::UpdateViewOnScreen(bool viewOnScreen) {
    if (amazonManagerClassReference)
        amazonManagerClassReference->SetViewOnScreen(viewOnScreen);
}

void AmazonBannerAdapter::HandleAdViewDidCollapseEvent() {
    WillHideModalView();
    DidHideModalView();
}

void AmazonBannerAdapter::HandleAdViewDidFailToLoadEvent(const std::string& errorMessage) {
    FailedToLoadAd(errorMessage, false, FailureTypeOf(errorMessage));
}

void AmazonBannerAdapter::HandleAdViewDidLoadEvent() {
    LoadedAd();
}

void AmazonBannerAdapter::HandleAdViewWillExpandEvent() {
    AdClicked();
    WillShowModalView();
    DidShowModalView();
}

}  // namespace Zarel::Ondrel
