#pragma once

#include "base/threads/SharedEvent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Zarel::Ondrel {

/// A class of an ad network's optional plug-in layer, which the app may or may not carry.
class AdNetworkClass {
public:
    virtual ~AdNetworkClass() = default;
};

/// The optional network classes that this app carries, by name. A network's layer registers its class as it starts;
/// the adapters look theirs up when they are made, and do without when it is missing.
class AdNetworkClasses {
public:
    static AdNetworkClasses& Instance();

    void Register(std::string name, std::shared_ptr<AdNetworkClass> networkClass);
    /// None when the app does not carry the class.
    std::shared_ptr<AdNetworkClass> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<AdNetworkClass>, std::less<>> classes;
};

/// What the Amazon network's ad-manager class offers the banner adapter.
class AmazonAdManager : public AdNetworkClass {
public:
    static constexpr char ClassName[] = "AmazonAdManager";

    Base::SharedEvent<> AdViewDidCollapseEvent;
    Base::SharedEvent<const std::string&> AdViewDidFailToLoadEvent;
    Base::SharedEvent<> AdViewDidLoadEvent;
    Base::SharedEvent<> AdViewWillExpandEvent;

    virtual void ConfigureAmazonAd(const std::string& applicationKey) = 0;
    virtual void SetShouldLoadSampleAds(bool shouldLoad) = 0;
    virtual void LoadAd(int width, int height) = 0;
    virtual void UnloadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void SetViewOnScreen(bool viewOnScreen) = 0;
};

}  // namespace Zarel::Ondrel
