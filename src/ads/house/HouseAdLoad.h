#pragma once

#include "ads/AdAdapter.h"
#include "ads/house/BrisvaleAd.h"
#include "base/Variant.h"

#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

class AdPoint;

/// What both house-ad adapters share: their list of ads, named by the configuration's "adPoint" or else by the point
/// that made them, and the load state that they report to the ad points as every network does.
class HouseAdLoad {
public:
    HouseAdLoad(AdAdapter& adapter, const Base::DictionaryPtr& config, AdPoint* adPoint);
    ~HouseAdLoad();
    HouseAdLoad(const HouseAdLoad&) = delete;
    HouseAdLoad& operator=(const HouseAdLoad&) = delete;

    BrisvaleAd& Ad() const { return *ad; }
    bool Loading() const { return loading; }
    bool Ready() const { return ready; }

    /// False when a load is under way or an ad is ready.
    bool Begin();
    /// The ad is shown, and no longer ready.
    void Spend() { ready = false; }
    void Reset() { loading = ready = false; }

    /// Tell the points.
    void Loaded();
    void Failed(const std::optional<std::string>& error, bool dontRetry);
    void Post(const char* notification) const;

private:
    AdAdapter& adapter;
    std::unique_ptr<BrisvaleAd> ad;
    bool loading = false;
    bool ready = false;
};

}  // namespace Zarel::Ondrel
