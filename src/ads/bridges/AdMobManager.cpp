#include "ads/bridges/AdMobManager.h"

#include "ads/bridges/AdMobBehaviour.h"
#include "ads/bridges/PluginBridge.h"
#include "base/Services.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"

AdMobManager& AdMobManager::Instance() {
    return Base::Services::Get<AdMobManager>();
}

void AdMobManager::ConfigureAdMobAd(const std::string& appID) {
    Motor::SceneObject::Create(ReceiverName).AddComponent<AdMobBehaviour>();
    auto& plugin = Instance().admobAndroidObject;
    plugin = Zarel::Ondrel::PluginBridge::Instance().NewObject(ClassName);
    plugin->Call("init", {appID});
    Zarel::Util::Oskarn& hub = Zarel::Util::Oskarn::Instance();
    hub.OnPause += [] { HandleOnApplicationPauseEvent(); };
    hub.OnResume += [] { HandleOnApplicationResumeEvent(); };
    hub.OnShutdown += [] { HandleOnApplicationQuitEvent(); };
}

void AdMobManager::Call(const char* method) {
    if (const auto& plugin = Instance().admobAndroidObject)
        plugin->Call(method);
}

void AdMobManager::LoadAd() {
    Call("loadAd");
}

void AdMobManager::UnloadAd() {
    Call("removeAd");
}

void AdMobManager::ShowAd() {
    Call("showCachedAd");
}

void AdMobManager::SetViewOnScreen(bool onScreen) {
    Call(onScreen ? "showCachedAd" : "removeAd");
}

void AdMobManager::HandleOnApplicationPauseEvent() {
    Call("onPause");
}

void AdMobManager::HandleOnApplicationResumeEvent() {
    Call("onResume");
}

void AdMobManager::HandleOnApplicationQuitEvent() {
    Call("onDestroy");
}

void AdMobManager::ReceiveAd() {
    Instance().ReceiveAdEvent();
}

void AdMobManager::FailedToReceiveAd(const std::string& errorMessage) {
    Instance().FailedToReceiveAdEvent(errorMessage);
}

void AdMobManager::WillPresentScreen() {
    Instance().WillPresentScreenEvent();
}

void AdMobManager::DidDismissScreen() {
    Instance().DidDismissScreenEvent();
}

void AdMobManager::WillDismissScreen() {
    Instance().WillDismissScreenEvent();
}

void AdMobManager::WillLeaveApplication() {
    Instance().WillLeaveApplicationEvent();
}
