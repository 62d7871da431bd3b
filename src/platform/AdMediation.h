#pragma once

#include "base/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct AdInfo {
    std::string InstanceName;
    std::string AdNetwork;
};

struct AdError {
    static constexpr int NoAdsToShow = 509;

    int Code = 0;
    std::string Text;
};

struct AdImpressionData {
    std::string AdNetwork;
    std::string InstanceName;
    std::string InstanceId;
    std::string AdUnit;
    double Revenue = 0;  ///< In dollars.
};

/// Finds interstitials among several ad networks. The desktop has none to show until a tester switches a sample on in
/// the test suite. Main thread only; no event is raised inside the call that leads to it.
class AdMediation {
public:
    static AdMediation& Instance();
    static std::unique_ptr<AdMediation> CreateDefault();

    virtual ~AdMediation() = default;

    Base::Event<const AdInfo&> AdReady;
    Base::Event<const AdError&> AdLoadFailed;
    Base::Event<const AdInfo&> AdShowSucceeded;
    Base::Event<const AdError&, const AdInfo&> AdShowFailed;
    Base::Event<const AdInfo&> AdClosed;
    Base::Event<const std::optional<AdImpressionData>&> ImpressionReady;

    /// Only counts before `Initialize`.
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void Initialize(const std::string& appKey) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    /// Needs the metadata "is_test_suite" to be "enable".
    virtual void LaunchTestSuite() = 0;

    /// Writes its findings to the log.
    virtual void ValidateIntegration() = 0;
};

}  // namespace Platform
