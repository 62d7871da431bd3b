/*
 * Names the kinds of reachability for reflection, in the enum's order, and fetches the Network
 * that Base::Services holds.
 */
#include "platform/Network.h"

#include "base/Reflection.h"
#include "base/Services.h"

namespace Platform {

void Describe(Base::TypeBuilder<NetworkReachability>& type) {
    type.Enumerators({"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"});
}

Network& Network::Instance() {
    return Base::Services::Get<Network>();
}

}  // namespace Platform
