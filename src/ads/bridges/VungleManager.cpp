#include "ads/bridges/VungleManager.h"

#include "ads/bridges/PluginBridge.h"
#include "ads/bridges/VungleBehaviour.h"
#include "base/Services.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"

VungleManager& VungleManager::Instance() {
    return Base::Services::Get<VungleManager>();
}

void VungleManager::ConfigureVungle(const std::string& appID) {
    Motor::SceneObject::Create(ReceiverName).AddComponent<VungleBehaviour>();
    auto& plugin = Instance().vungleAndroidObject;
    plugin = Zarel::Ondrel::PluginBridge::Instance().NewObject(ClassName);
    plugin->Call("init", {appID});
    Zarel::Util::Oskarn& hub = Zarel::Util::Oskarn::Instance();
    hub.OnPause += [] { HandleOnApplicationPauseEvent(); };
    hub.OnResume += [] { HandleOnApplicationResumeEvent(); };
}

void VungleManager::Call(const char* method) {
    if (const auto& plugin = Instance().vungleAndroidObject)
        plugin->Call(method);
}

bool VungleManager::IsAdCached() {
    const auto& plugin = Instance().vungleAndroidObject;
    return plugin && plugin->CallBool("isAdCached");
}

void VungleManager::ShowInterstitial() {
    Call("showCachedAd");
}

void VungleManager::HandleOnApplicationPauseEvent() {
    Call("onPause");
}

void VungleManager::HandleOnApplicationResumeEvent() {
    Call("onResume");
}

void VungleManager::CachedAdAvailable() {
    Instance().CachedAdAvailableEvent();
}

void VungleManager::WillShowAd() {
    Instance().WillShowAdEvent();
}

void VungleManager::WillCloseAdWithViewInfo(bool isGoingToDownload) {
    Instance().WillCloseAdWithViewInfoEvent(isGoingToDownload);
}

void VungleManager::WillCloseProductSheet() {
    Instance().WillCloseProductSheetEvent();
}

void VungleManager::OnAdUnavailable(const std::string& errorMessage) {
    Instance().OnAdUnavailableEvent(errorMessage);
}
