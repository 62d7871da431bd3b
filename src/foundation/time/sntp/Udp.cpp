/*
 * Looks up a host and exchanges one datagram with it over a socket that lives only for the call.
 * The wait is a `poll`, which ends on input, on a socket error, on the time-out or when a stop
 * request shuts the socket down. Failed system calls go through `Checked`, which turns them into
 * exceptions.
 */
#include "foundation/time/sntp/Udp.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"

#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Corvane::Components {
namespace {

/// A longer datagram is cut to this, which is still plainly too long for a time packet.
constexpr std::size_t ReceiveBufferSize = 512;

// Has to wrap the call directly, since a later call could overwrite `errno`.
template <class Result>
Result Checked(Result result) {
    if (result < 0)
        throw Base::IOError(std::generic_category().message(errno));
    return result;
}

// A signal that interrupts the wait is no failure, and the wait starts again. False means that the
// time ran out.
bool AwaitInput(int descriptor, int timeoutMilliseconds) {
    pollfd input{descriptor, POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&input, 1, timeoutMilliseconds);
    while (ready < 0 && errno == EINTR);
    return Checked(ready) > 0;
}

}  // namespace

IPEndPoint IPEndPoint::Resolve(const std::string& host, std::uint16_t port) {
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int problem = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found))
        throw Base::IOError(host + ": " + gai_strerror(problem));

    IPEndPoint endPoint{.Length = found->ai_addrlen};
    // Copied out before the list is freed, as `ai_addr` points into it.
    std::memcpy(&endPoint.Address, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return endPoint;
}

Base::Bytes ExchangeDatagram(const IPEndPoint& peer, Base::ByteView request, int timeoutMilliseconds,
                             std::stop_token stop) {
    const int udp = Checked(socket(peer.Address.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const Base::ScopeExit closing([udp] { close(udp); });
    // Connecting a UDP socket sends nothing; it makes the kernel drop datagrams from other peers
    // and report errors such as a closed port.
    Checked(connect(udp, reinterpret_cast<const sockaddr*>(&peer.Address), peer.Length));
    Checked(send(udp, request.data(), request.size(), 0));

    // Declared after `closing` and so destroyed before it. Its destructor waits for a callback
    // that is running on another thread, so `shutdown` never meets a descriptor that has been
    // closed and reused. If the stop was requested earlier, it runs right here.
    const std::stop_callback wake(stop, [udp] { shutdown(udp, SHUT_RD); });
    if (!AwaitInput(udp, timeoutMilliseconds))
        throw Base::IOError("The server did not answer in time");
    // The shutdown also makes the socket readable, so a wait that ended well may still be a stop.
    if (stop.stop_requested())
        throw Base::IOError("The query was called off");

    Base::Bytes answer(ReceiveBufferSize);
    answer.resize(static_cast<std::size_t>(Checked(recv(udp, answer.data(), answer.size(), 0))));
    return answer;
}

}  // namespace Corvane::Components
