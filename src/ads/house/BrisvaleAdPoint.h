#pragma once

#include "ads/house/BrisvaleAd.h"
#include "engine/scene/Component.h"

#include <memory>
#include <set>
#include <string>

namespace Zarel::Ondrel {

/// Shows a house ad in place, without the ad manager: a loading indicator while the ad comes, the ad at the layer
/// base's position and sorting, or the static fallback when none comes.
class BrisvaleAdPoint final : public Motor::Component {
public:
    /// The points that have refreshed their list in this run, for those that load only once.
    struct AdsToNotRefresh {
        static std::set<std::string>& Names();
    };

    static void Describe(Base::TypeBuilder<BrisvaleAdPoint>& type);

    std::string AdPointName;
    Motor::Ref<Motor::SceneObject> LoadingIndicator;
    Motor::Ref<Motor::SceneObject> StaticAd;
    Motor::Ref<Motor::SceneObject> AdLayerBase;  ///< Its own object unless set.
    bool OnlyLoadOnce = false;

    BrisvaleAd* Ad() const { return ad.get(); }

    void RequestAd();
    void RefreshAds();

private:
    void OnCreate() override;
    void Start() override;

    void AdLoaded(BrisvaleAd& source, const BrisvaleAd::AdLoadEventArgs& e);
    void AdFailed(BrisvaleAd& source, const BrisvaleAd::AdLoadEventArgs& e);

    std::unique_ptr<BrisvaleAd> ad;
};

}  // namespace Zarel::Ondrel
