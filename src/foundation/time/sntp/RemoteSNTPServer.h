#pragma once

#include "foundation/time/sntp/Udp.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Components {

class RemoteSNTPServer {
public:
    static constexpr std::uint16_t DefaultPort = 123;

    explicit RemoteSNTPServer(std::string_view host, std::uint16_t port = DefaultPort);

    std::uint16_t Port;

    const std::string& HostNameOrAddress() const { return hostNameOrAddress; }
    void SetHostNameOrAddress(std::string_view host);

    /// Blocks while the name is looked up, and raises `IOError` if it has no address.
    IPEndPoint GetIPEndPoint() const { return IPEndPoint::Resolve(hostNameOrAddress, Port); }
    std::string ToString() const;

private:
    std::string hostNameOrAddress;
};

}  // namespace Corvane::Components
