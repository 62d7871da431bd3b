#pragma once

#include "base/threads/SharedEvent.h"

#include <memory>
#include <string>

namespace Zarel::Ondrel {
class PluginObject;
}

/// The bridge to the plug-in's AdMob banner. Calls go to the plug-in object made by `ConfigureAdMobAd`, and do
/// nothing before it; the plug-in's answers come back as named messages to the scene object "AdMobBehaviour", which
/// raises the events here. Main thread, but any thread may subscribe.
class AdMobManager {
public:
    static constexpr char ClassName[] = "com.brisvalesoftware.hostjavabridge.AdMobAndroid";
    static constexpr char ReceiverName[] = "AdMobBehaviour";

    static AdMobManager& Instance();

    Base::SharedEvent<> ReceiveAdEvent;
    Base::SharedEvent<const std::string&> FailedToReceiveAdEvent;
    Base::SharedEvent<> WillPresentScreenEvent;
    Base::SharedEvent<> DidDismissScreenEvent;
    Base::SharedEvent<> WillDismissScreenEvent;
    Base::SharedEvent<> WillLeaveApplicationEvent;

    /// Makes the receiver and the plug-in object, and passes the application's pause, resume and quit on to it. Done
    /// again, it makes another of each.
    static void ConfigureAdMobAd(const std::string& appID);
    static void LoadAd();
    static void UnloadAd();
    static void ShowAd();
    static void SetViewOnScreen(bool onScreen);
    static void HandleOnApplicationPauseEvent();
    static void HandleOnApplicationResumeEvent();
    static void HandleOnApplicationQuitEvent();

    // What the receiver hands on.
    static void ReceiveAd();
    static void FailedToReceiveAd(const std::string& errorMessage);
    static void WillPresentScreen();
    static void DidDismissScreen();
    static void WillDismissScreen();
    static void WillLeaveApplication();

private:
    static void Call(const char* method);

    std::unique_ptr<Zarel::Ondrel::PluginObject> admobAndroidObject;
};
