#pragma once

#include "base/Bytes.h"

#include <sys/socket.h>

#include <cstdint>
#include <stop_token>
#include <string>

namespace Corvane::Components {

struct IPEndPoint {
    sockaddr_storage Address{};
    socklen_t Length = 0;

    /// The host's first address. Raises `IOError` if it has none.
    static IPEndPoint Resolve(const std::string& host, std::uint16_t port);
};

/// Sends one datagram and blocks until one comes back from the same peer. Raises `IOError` on a network error, on a
/// stop request, and after the time-out, of which -1 is none.
Base::Bytes ExchangeDatagram(const IPEndPoint& peer, Base::ByteView request, int timeoutMilliseconds,
                             std::stop_token stop);

}  // namespace Corvane::Components
