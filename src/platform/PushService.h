#pragma once

#include <memory>
#include <string>

namespace Platform {

/// The device's registration with the push service, through which the backend reaches it. A desktop has no push
/// service: it registers nothing and never has a token. Main thread only.
class PushService {
public:
    static PushService& Instance();
    static std::unique_ptr<PushService> CreateDefault();

    virtual ~PushService() = default;

    /// Starts the registration for the sender; `wanted` says whether the player wants pushes at all.
    virtual void Register(bool wanted, const std::string& senderID) = 0;
    /// The token once the service has given one, else empty.
    virtual std::string RegistrationID() = 0;
    /// Ends the device's registration.
    virtual void Unregister() = 0;
};

}  // namespace Platform
