#include "ads/bridges/VungleBehaviour.h"

#include "ads/bridges/VungleManager.h"
#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"

void VungleBehaviour::Describe(Base::TypeBuilder<VungleBehaviour>& type) {
    // Each message carries a text, which the others ignore.
    type.Extends<Motor::Component>()
        .Message("CachedAdAvailable", &VungleBehaviour::CachedAdAvailable)
        .Message("WillShowAd", &VungleBehaviour::WillShowAd)
        .Message("WillCloseAdWithViewInfo", &VungleBehaviour::WillCloseAdWithViewInfo)
        .Message("WillCloseProductSheet", &VungleBehaviour::WillCloseProductSheet)
        .Message("OnAdUnavailable", &VungleBehaviour::OnAdUnavailable);
}

void VungleBehaviour::OnCreate() {
    Object().Name = VungleManager::ReceiverName;
    Object().SurviveSceneLoads();
}

void VungleBehaviour::CachedAdAvailable() {
    VungleManager::CachedAdAvailable();
}

void VungleBehaviour::WillShowAd() {
    VungleManager::WillShowAd();
}

void VungleBehaviour::WillCloseAdWithViewInfo(const std::string& isGoingToDownload) {
    VungleManager::WillCloseAdWithViewInfo(isGoingToDownload == "true");
}

void VungleBehaviour::WillCloseProductSheet() {
    VungleManager::WillCloseProductSheet();
}

void VungleBehaviour::OnAdUnavailable(const std::string& errorMessage) {
    VungleManager::OnAdUnavailable(errorMessage);
}
