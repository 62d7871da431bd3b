#include "ads/RegisterTypes.h"

#include "ads/bridges/AdMobBehaviour.h"
#include "ads/bridges/VungleBehaviour.h"
#include "ads/house/BrisvaleAdDisplayer.h"
#include "ads/house/BrisvaleAdPoint.h"
#include "base/Reflection.h"

namespace Zarel::Ondrel {

void RegisterAdTypes() {
    Base::TypeRegistry::Instance().Add<AdMobBehaviour, VungleBehaviour, BrisvaleAdPoint, BrisvaleAdDisplayer>();
}

}  // namespace Zarel::Ondrel
