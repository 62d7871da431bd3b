#include "backend/links/AdvertisingEvents.h"

#include "backend/Ondrel.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/prompts/RatingsPromptManager.h"
#include "base/Services.h"
#include "base/text/Url.h"
#include "base/text/Utf.h"
#include "foundation/system/ApplicationUtils.h"

namespace Zarel::Ondrel {
namespace {

/// The info's part for this platform, when it is written per platform and has one.
std::string NarrowToPlatform(std::string info) {
    if (info.size() < 2 || info[0] != ';')
        return info;
    std::size_t afterSeparator = 1;
    Base::NextCodePoint(info, afterSeparator);
    const std::string separator = ";" + info.substr(1, afterSeparator - 1);
    const std::string key = separator + "android=";
    const std::size_t found = info.find(key);
    if (found == std::string::npos)
        return info;
    const std::size_t start = found + key.size();
    const std::size_t end = info.find(separator, start);
    return info.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// Whatever the server sent goes to the opener whole, as one argument; it runs no shell. Server content points to the
/// web or to other apps, never to a file of this machine, which the opener would hand to the program for its kind.
void OpenLinkedURL(const std::string& url) {
    if (const std::optional<Base::Url> parsed = Base::Url::TryParse(url); parsed && parsed->Scheme == "file")
        return Ondrel::LogWarning("A link may not open a file of this machine");
    Util::ApplicationUtils::OpenURL(url);
}

}  // namespace

AdvertisingEvents& AdvertisingEvents::Instance() {
    return Base::Services::Get<AdvertisingEvents>();
}

AdvertisingEvents::ParsedAction AdvertisingEvents::ParseAdvertisingAction(std::string_view action) {
    const std::size_t colon = action.find(':');
    if (colon == std::string_view::npos)
        return {std::string(action), {}};
    return {std::string(action.substr(0, colon)), NarrowToPlatform(std::string(action.substr(colon + 1)))};
}

bool AdvertisingEvents::ActivateAdvertisingAction(std::any sourceObj, std::string_view action) {
    if (action.empty())
        return false;
    auto [type, info] = ParseAdvertisingAction(action);

    if (type == "OpenURL") {
        AdvertisingOpenURLEventArgs e(std::move(sourceObj), std::move(info));
        if (!OnAdvertisingAction(OpenURLAction, e))
            OpenLinkedURL(e.URL());
        return true;
    }
    if (type == "OpenStore") {
        AdvertisingOpenStoreEventArgs e(std::move(sourceObj), std::move(info));
        // Without the backend client there is no build store to open.
        if (!OnAdvertisingAction(OpenStoreAction, e))
            if (const Ondrel* const ondrel = Ondrel::Instance())
                AppStoreExtensions::OpenStore(ondrel->GetAppInstanceManager().AppVariation.Store, e.Identifier());
        return true;
    }
    if (type == "Rate") {
        AdvertisingActionEventArgs e(std::move(sourceObj), "Rate", std::move(info));
        if (!OnAdvertisingAction(RateAction, e))
            RatingsPromptManager::Show(true);
        return true;
    }
    if (type == "ShowInterstitial") {
        AdvertisingOpenAdEventArgs e(std::move(sourceObj), "ShowInterstitial", std::move(info));
        if (!OnAdvertisingAction(ShowInterstitialAction, e))
            ShowInterstitialByDefault(e.AdPoint());
        return true;
    }
    AdvertisingAppEventArgs e(std::move(sourceObj), std::move(type), std::move(info));
    return OnAdvertisingAction(AppAction, e);
}

void AdvertisingEvents::ShowInterstitialByDefault(const std::string& adPoint) const {
    // Copies, so that a hook that replaces the hooks keeps itself alive for the call.
    const InterstitialHooks hooks = Interstitials;
    if (hooks.IsInterstitialReady && hooks.IsInterstitialReady(adPoint)) {
        if (hooks.ShowInterstitialNow)
            hooks.ShowInterstitialNow(adPoint);
    } else if (hooks.EnsureInterstitialLoading) {
        hooks.EnsureInterstitialLoading(adPoint);
    }
}

}  // namespace Zarel::Ondrel
