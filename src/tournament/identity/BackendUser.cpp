// The backend's request parameters are read in a folder of their own: their header names the data streams by a path
// that no other header of this layer may have declared first.
#include "tournament/identity/BackendUser.h"
#include "backend/client/RequestParameters.h"

namespace Zarel::Ondrel::Rallyhub {

std::uint64_t BackendUserID() {
    return RequestParameters::Instance().UserID();
}

}  // namespace Zarel::Ondrel::Rallyhub
