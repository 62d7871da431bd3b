/*
 * Pairs a port with a host name that is trimmed whenever it is set; the name is looked up only
 * when an end point is asked for.
 */
#include "foundation/time/sntp/RemoteSNTPServer.h"

#include "base/text/Format.h"
#include "base/text/Text.h"

namespace Corvane::Components {

RemoteSNTPServer::RemoteSNTPServer(std::string_view host, std::uint16_t port) : Port(port) {
    SetHostNameOrAddress(host);
}

void RemoteSNTPServer::SetHostNameOrAddress(std::string_view host) {
    hostNameOrAddress = Base::Trim(host);
}

std::string RemoteSNTPServer::ToString() const {
    return Base::Format("{0}:{1}", hostNameOrAddress, Port);
}

}  // namespace Corvane::Components
