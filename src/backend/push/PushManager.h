#pragma once

#include "backend/client/RequestParameters.h"
#include "base/Ref.h"
#include "base/Task.h"

#include <string>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

/// Registers the app with the push service, hands the token, or a request to stop pushes, to the backend in the next
/// session exchange, and remembers which token the backend took. The player's choice is kept in the preference
/// "PushesEnabled", and switching it sends an exchange at once where the rate limit allows. Main thread.
class PushManager : public Base::Trackable {
public:
    static constexpr char LastReportedToken[] = "LastReportedToken";
    static constexpr char LastReportedTokenForAppVersion[] = "LastReportedTokenForAppVersion";
    static constexpr char PushesEnabledKey[] = "PushesEnabled";
    /// The least time between two exchanges sent at once for switching pushes off, in milliseconds.
    static constexpr double UpdateSessionControlTimeout = 60'000;
    /// The longest wait between two looks for the token, in seconds.
    static constexpr float MaxPollSeconds = 60;

    /// None until the backend client has made it; the economy takes its presence as the sign that the client runs.
    static PushManager* Instance();
    /// Publishes a new manager, which then registers with the sender unless that is empty.
    static void Initialize(std::string googleRegistrationID);

    PushManager();
    ~PushManager();
    PushManager(const PushManager&) = delete;
    PushManager& operator=(const PushManager&) = delete;

    void RegisterForPushNotifications(const std::string& googleRegistrationID);
    static bool ArePushesEnabled();
    void SetPushesEnabled(bool enabled);
    void Unregister();
    /// Whether an exchange may be sent at once now; with `offsetTime` a yes also puts off the next one.
    bool ShouldUpdateSessionController(bool offsetTime);
    /// Adds the one push parameter of a session exchange that applies, if any.
    static void AddSNSTokenParameters(RequestParameters::Parameters& serverParameters);
    /// Whether the app's version differs from the one at the last token the backend took.
    bool NeedsAndroidRegistration() const;

    /// Milliseconds since 1970 before which no exchange is sent at once.
    double MinTimeToUpdateSessionController = 0;

private:
    void SessionControlFinished(const ::Zarel::Util::Notification& note);
    Base::Task CheckForAndroidToken();

    bool needsToRegisterFromSessionController = false;
    bool needsToUnregisterFromSessionController = false;
    std::string token;
    Base::Task tokenPoll;
};

}  // namespace Zarel::Ondrel
