#pragma once

#include "ads/house/BrisvaleAd.h"
#include "base/Variant.h"

#include <memory>

namespace Zarel::Ondrel {

class AdAdapter;
class AdPoint;

/// What the two house-ad networks share.
namespace HouseAdNetwork {

/// The house ads that `adapter` loads: the list named by the configuration's "adPoint", or else by the point that
/// made the adapter. Every load it finishes or fails is the adapter's, and a failure never drops the network.
std::unique_ptr<BrisvaleAd> CreateAd(AdAdapter& adapter, const Base::DictionaryPtr& config, const AdPoint* adPoint);

}  // namespace HouseAdNetwork
}  // namespace Zarel::Ondrel
