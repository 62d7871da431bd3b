#pragma once

#include "base/Services.h"
#include "platform/Network.h"

namespace Testing {

/// A device without a network, on which an ad point asks each network to load at once, inside its own call.
class OfflineNetwork final : public Platform::Network {
public:
    static void Install() { Base::Services::Emplace<Platform::Network, OfflineNetwork>(); }

    Platform::NetworkReachability Reachability() const override { return Platform::NetworkReachability::NotReachable; }
};

}  // namespace Testing
