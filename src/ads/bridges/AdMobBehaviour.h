#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Base {
template <class T>
class TypeBuilder;
}

/// Takes the AdMob plug-in's messages for `AdMobManager`. Its object keeps the name the plug-in sends to, and outlives
/// scene loads.
class AdMobBehaviour : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<AdMobBehaviour>& type);

private:
    void OnCreate() override;

    void ReceiveAd();
    void FailedToReceiveAd(const std::string& errorMessage);
    void WillPresentScreen();
    void DidDismissScreen();
    void WillDismissScreen();
    void WillLeaveApplication();
};
