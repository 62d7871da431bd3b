#include "ads/bridges/AdMobBehaviour.h"

#include "ads/bridges/AdMobManager.h"
#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"

void AdMobBehaviour::Describe(Base::TypeBuilder<AdMobBehaviour>& type) {
    // Each message carries a text; only the failure's means anything.
    type.Extends<Motor::Component>()
        .Message("ReceiveAd", &AdMobBehaviour::ReceiveAd)
        .Message("FailedToReceiveAd", &AdMobBehaviour::FailedToReceiveAd)
        .Message("WillPresentScreen", &AdMobBehaviour::WillPresentScreen)
        .Message("DidDismissScreen", &AdMobBehaviour::DidDismissScreen)
        .Message("WillDismissScreen", &AdMobBehaviour::WillDismissScreen)
        .Message("WillLeaveApplication", &AdMobBehaviour::WillLeaveApplication);
}

void AdMobBehaviour::OnCreate() {
    Object().Name = AdMobManager::ReceiverName;
    Object().SurviveSceneLoads();
}

void AdMobBehaviour::FailedToReceiveAd(const std::string& errorMessage) {
    AdMobManager::FailedToReceiveAd(errorMessage);
}

void AdMobBehaviour::ReceiveAd() {
    AdMobManager::ReceiveAd();
}

void AdMobBehaviour::WillPresentScreen() {
    AdMobManager::WillPresentScreen();
}

void AdMobBehaviour::DidDismissScreen() {
    AdMobManager::DidDismissScreen();
}

void AdMobBehaviour::WillDismissScreen() {
    AdMobManager::WillDismissScreen();
}

void AdMobBehaviour::WillLeaveApplication() {
    AdMobManager::WillLeaveApplication();
}
