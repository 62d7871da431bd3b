#pragma once

#include "engine/resources/TextAsset.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Zarel::Ondrel {

/// Starts the backend client when the start-up object sends "DoInitialization": the device's identifier, the cookie
/// jar, analytics and the install referrer first, then the client itself from the values set on this component. The
/// passphrase of the configuration is the setting "backendPassphrase", which is never shown.
class OndrelBehaviour : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<OndrelBehaviour>& type);

    std::shared_ptr<Motor::TextAsset> defaultAndroidAppConfigFile;
    std::shared_ptr<Motor::TextAsset> defaultIOSAppConfigFile;  ///< For another platform; not read here.
    std::string AppID;
    std::string BuildType;
    std::string AppleID;
    int AppVariationIDIOS = 0;  ///< For another platform; not read here.
    int AppVariationIDAndroid = 0;
    bool EnableAndroidAnalytics = true;
    bool EnableIosAnalytics = true;  ///< For another platform; not read here.
    std::string GooglePushRegistrationID;
    std::string BrisvaleAdSortingLayer;
    int BrisvaleAdLayer = 0;
    std::map<std::string, std::string> AdjustEventTokens;

    void DoInitialization();

    /// Hands a referrer that arrived since the last call to analytics.
    static void SubmitReferrerIfNeeded();
    /// The same, from any thread.
    static void SubmitReferrerIfRecentlyReceived();
    /// "source / medium" of a referrer's "utm_source" and "utm_medium".
    static std::string GetFormattedReferrerString(std::string_view referrer);
    /// Only on the devices named by the setting "referrerDebugIds".
    static void LogReferrerDebug(std::string_view message);
};

}  // namespace Zarel::Ondrel
