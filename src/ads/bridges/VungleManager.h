#pragma once

#include "base/threads/SharedEvent.h"

#include <memory>
#include <string>

namespace Zarel::Ondrel {
class PluginObject;
}

/// The bridge to the plug-in's Vungle interstitials. Calls go to the plug-in object made by `ConfigureVungle`, and do
/// nothing before it (`IsAdCached` answers no); the plug-in's answers come back as named messages to the scene object
/// "VungleBehaviour", which raises the events here. Main thread, but any thread may subscribe.
class VungleManager {
public:
    static constexpr char ClassName[] = "com.brisvalesoftware.hostjavabridge.VungleAndroid";
    static constexpr char ReceiverName[] = "VungleBehaviour";

    static VungleManager& Instance();

    Base::SharedEvent<> CachedAdAvailableEvent;
    Base::SharedEvent<> WillShowAdEvent;
    Base::SharedEvent<bool> WillCloseAdWithViewInfoEvent;  ///< Whether the player is going to download.
    Base::SharedEvent<> WillCloseProductSheetEvent;
    Base::SharedEvent<const std::string&> OnAdUnavailableEvent;

    /// Makes the receiver and the plug-in object, and passes the application's pause and resume on to it. Done again,
    /// it makes another of each.
    static void ConfigureVungle(const std::string& appID);
    static bool IsAdCached();
    static void ShowInterstitial();
    static void HandleOnApplicationPauseEvent();
    static void HandleOnApplicationResumeEvent();

    // What the receiver hands on.
    static void CachedAdAvailable();
    static void WillShowAd();
    static void WillCloseAdWithViewInfo(bool isGoingToDownload);
    static void WillCloseProductSheet();
    static void OnAdUnavailable(const std::string& errorMessage);

private:
    static void Call(const char* method);

    std::unique_ptr<Zarel::Ondrel::PluginObject> vungleAndroidObject;
};
