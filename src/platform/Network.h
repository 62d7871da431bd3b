#pragma once

#include "base/reflection/Forward.h"

namespace Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

void Describe(Base::TypeBuilder<NetworkReachability>& type);

/// How the device is connected. A desktop counts as on a local network, and its requests find out the rest.
class Network {
public:
    static Network& Instance();

    virtual ~Network() = default;

    virtual NetworkReachability Reachability() const { return NetworkReachability::ReachableViaLocalAreaNetwork; }
};

}  // namespace Platform
