/*
 * Passes each call on to whatever `Instance()` returns at that moment and keeps no reference, so a
 * replaced instance is not used again.
 */
#include "backend/client/SessionRequestParameters.h"

#include "backend/client/RequestParameters.h"

namespace Zarel::Ondrel {

void SessionRequestParameters::WriteParametersToStream(Util::ExtendedDataOutputStream& outputStream) {
    RequestParameters::Instance().WriteParametersToStream(outputStream, RequestType::SessionControl, manager);
}

std::uint64_t SessionRequestParameters::CurrentUserID() const {
    return RequestParameters::Instance().UserID();
}

}  // namespace Zarel::Ondrel
