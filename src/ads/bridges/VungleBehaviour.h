#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Base {
template <class T>
class TypeBuilder;
}

/// Takes the Vungle plug-in's messages for `VungleManager`. Its object keeps the name the plug-in sends to, and
/// outlives scene loads.
class VungleBehaviour : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<VungleBehaviour>& type);

private:
    void OnCreate() override;

    void CachedAdAvailable();
    void WillShowAd();
    void WillCloseAdWithViewInfo(const std::string& isGoingToDownload);
    void WillCloseProductSheet();
    void OnAdUnavailable(const std::string& errorMessage);
};
