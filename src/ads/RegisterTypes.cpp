#include "ads/RegisterTypes.h"

#include "ads/bridges/AdMobBehaviour.h"
#include "ads/bridges/VungleBehaviour.h"
#include "base/Reflection.h"

namespace Zarel::Ondrel {

void RegisterAdTypes() {
    Base::TypeRegistry::Instance().Add<AdMobBehaviour, VungleBehaviour>();
}

}  // namespace Zarel::Ondrel
