/*
 * Starts the backend client from values set in a template. The message `DoInitialization` caches
 * the device id, loads the cookies, sets up analytics and the install referrer, and then starts
 * the client if a default configuration is assigned. A referrer that arrives later comes in
 * through `SubmitReferrerIfRecentlyReceived`, which runs the same submission on the main thread.
 */
#include "backend/OndrelBehaviour.h"

#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "backend/identity/DeviceUID.h"
#include "backend/transport/OndrelRequest.h"
#include "base/Reflection.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/BuildInfo.h"
#include "platform/InstallReferrer.h"
#include "platform/Settings.h"

#include <algorithm>

namespace Zarel::Ondrel {
namespace {

// The comparison ignores ASCII case, so "Amazon" and "AMAZON" both match; any other build name
// counts as Google.
AppStore BuildStore() {
    return Base::ToLowerAscii(BuildInfo::BuildName) == "amazon" ? AppStore::Amazon : AppStore::Google;
}

}  // namespace

// The message and the fields are registered under these strings, so a changed string no longer
// matches templates that use the old one.
void OndrelBehaviour::Describe(Base::TypeBuilder<OndrelBehaviour>& type) {
    using Self = OndrelBehaviour;
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("DoInitialization", &Self::DoInitialization);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("defaultAndroidAppConfigFile", &Self::defaultAndroidAppConfigFile)
        .Field("defaultIOSAppConfigFile", &Self::defaultIOSAppConfigFile)
        .Field("AppID", &Self::AppID)
        .Field("BuildType", &Self::BuildType)
        .Field("AppleID", &Self::AppleID)
        .Field("AppVariationIDIOS", &Self::AppVariationIDIOS)
        .Field("AppVariationIDAndroid", &Self::AppVariationIDAndroid)
        .Field("EnableAndroidAnalytics", &Self::EnableAndroidAnalytics)
        .Field("EnableIosAnalytics", &Self::EnableIosAnalytics)
        .Field("GooglePushRegistrationID", &Self::GooglePushRegistrationID)
        .Field("BrisvaleAdSortingLayer", &Self::BrisvaleAdSortingLayer)
        .Field("BrisvaleAdLayer", &Self::BrisvaleAdLayer)
        .Field("AdjustEventTokens", &Self::AdjustEventTokens);
}

void OndrelBehaviour::DoInitialization() {
    // Comes first because the referrer's debug log below may ask for the cached id.
    DeviceUID::CacheDeviceUIDNow();
    Util::OndrelRequest::LoadCookies();

    const AppStore store = BuildStore();
    // The variation id is 16 bits on the wire.
    const auto variationID = static_cast<std::int16_t>(static_cast<std::uint16_t>(AppVariationIDAndroid));
    // Analytics and the referrer need both texts, but the client does not: its start below depends
    // on the default asset alone. The analytics instance is set before the referrer is reported.
    if (!AppID.empty() && !BuildType.empty()) {
        if (EnableAndroidAnalytics)
            Analytics::AnalyticsManager::SetAnalyticsInstance(std::make_shared<Analytics::CompoundAnalytics>(
                Analytics::CompoundAnalytics::AttributionTokens(AdjustEventTokens.begin(), AdjustEventTokens.end())));
        SubmitReferrerIfNeeded();
    }

    if (defaultAndroidAppConfigFile)
        Ondrel::Initialize(Platform::Settings::Instance().Text("backendPassphrase"),
                           Base::ToBytes(defaultAndroidAppConfigFile->Text), AppleID, GooglePushRegistrationID, AppID,
                           BuildType, store, variationID);
    else
        Motor::Log::Info("No config provided. Not initializing Ondrel.");

    // Runs whether or not the client was started, provided the hook is connected.
    if (const auto& setLayer = OndrelHooks::Instance().SetHouseAdLayer)
        setLayer(BrisvaleAdSortingLayer, BrisvaleAdLayer);
}

// No referrer and an empty one differ: the first reports nothing, the second is reported as
// "(direct) / (none)". The raw text goes along with the formatted one.
void OndrelBehaviour::SubmitReferrerIfNeeded() {
    LogReferrerDebug("In submit if needed");
    const std::optional<std::string> referrer = Platform::InstallReferrer::Instance().ConsumeReferrer();
    if (!referrer)
        return;
    LogReferrerDebug("We do have a referrer from java=" + *referrer);
    const std::string formatted = referrer->empty() ? "(direct) / (none)" : GetFormattedReferrerString(*referrer);
    Analytics::ZarelAnalyticsEvents::SetReferrer(formatted, *referrer);
}

// Returns without waiting for the submission, and needs no instance of this component.
void OndrelBehaviour::SubmitReferrerIfRecentlyReceived() {
    Zarel::Util::ThreadingUtil::Instance().RunOnMotorMainThread(&OndrelBehaviour::SubmitReferrerIfNeeded,
                                                                Zarel::Util::ThreadingUtil::Completion::DontWait);
}

// "utm_source=news&utm_medium=email" gives "news / email", and "utm_source=news" alone gives "news
// / (no medium)". If a key is repeated, its last value wins.
std::string OndrelBehaviour::GetFormattedReferrerString(std::string_view referrer) {
    LogReferrerDebug("Get formatted=" + std::string(referrer));
    if (referrer.empty())
        return {};
    std::optional<std::string> source, medium;
    for (const std::string& pair : Base::Split(referrer, '&', Base::EmptyPieces::Keep)) {
        const std::vector<std::string> parts = Base::Split(pair, '=', Base::EmptyPieces::Keep);
        if (parts.empty())
            continue;
        // A key without "=" counts as present with an empty value, so it does not get the "(no
        // source)" or "(no medium)" text.
        const std::string value = parts.size() > 1 ? parts[1] : std::string();
        if (parts[0] == "utm_source")
            source = value;
        else if (parts[0] == "utm_medium")
            medium = value;
    }
    return source.value_or("(no source)") + " / " + medium.value_or("(no medium)");
}

// Writes only on devices whose id is listed in the settings.
void OndrelBehaviour::LogReferrerDebug(std::string_view message) {
    const std::vector<std::string>& debugIDs = Platform::Settings::Instance().Texts("referrerDebugIds");
    // Without debug devices the device's id is not even looked up, since that may wait.
    if (std::ranges::none_of(debugIDs, [](const std::string& id) { return !id.empty(); }))
        return;
    const std::string id = DeviceUID::GetCachedDeviceUID().ID;
    // An empty device id is ruled out first, since it would otherwise match an empty entry in the
    // list.
    if (!id.empty() && std::ranges::find(debugIDs, id) != debugIDs.end())
        Motor::Log::Info("ReferrerDebug: " + std::string(message));
}

}  // namespace Zarel::Ondrel
