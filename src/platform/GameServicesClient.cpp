/*
 * Looks for a provided client on each call, so one registered later takes over from the local
 * profile.
 */
#include "platform/GameServicesClient.h"

#include "base/Services.h"
#include "platform/LocalProfile.h"

namespace Platform {

GameServicesClient& GameServicesClient::Instance() {
    if (GameServicesClient* provided = Base::Services::Find<GameServicesClient>())
        return *provided;
    return LocalProfile::Instance();
}

}  // namespace Platform
