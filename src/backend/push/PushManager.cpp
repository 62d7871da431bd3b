/*
 * Turns the player's push choice into two in-memory flags that shape the parameters of each
 * session exchange. Registration sets the flags and starts a poll that fills in the token.
 * AddSNSTokenParameters then puts the token or a stop request into the outgoing parameters, and
 * SessionControlFinished clears the flags once an answer settles them. A flag left standing
 * repeats its request in the next exchange. Switching the choice can also trigger the session
 * timer at once, under a rate limit.
 */
#include "backend/push/PushManager.h"

#include "backend/Ondrel.h"
#include "backend/PublishedInstance.h"
#include "backend/session/OndrelTimer.h"
#include "engine/core/Application.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeUtil.h"
#include "platform/PushService.h"

#include <algorithm>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::ThreadingUtil;

// A null dictionary, a missing key and a value that is not text all come back as "", so callers
// need only test for empty.
std::string TextOf(const Base::DictionaryPtr& userInfo, std::string_view key) {
    const Base::Variant* value = userInfo ? userInfo->Find(key) : nullptr;
    const std::optional<std::string> text = value ? value->TryTo<std::string>() : std::nullopt;
    return text.value_or("");
}

const std::string& AppVersion() {
    return Motor::Application::Instance().Version;
}

}  // namespace

PushManager* PushManager::Instance() {
    return PublishedInstance<PushManager>::Find();
}

void PushManager::Initialize(std::string googleRegistrationID) {
    PushManager& manager = PublishedInstance<PushManager>::Publish(std::make_unique<PushManager>());
    // The source is a static function that looks the manager up at each call, so it is not tied to
    // this particular object.
    RequestParameters::SetPushParametersSource(&PushManager::AddSNSTokenParameters);
    if (!googleRegistrationID.empty())
        manager.RegisterForPushNotifications(googleRegistrationID);
}

PushManager::PushManager() {
    ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(this, &PushManager::SessionControlFinished,
                                                                   Ondrel::SessionControlResponseNotification);
}

PushManager::~PushManager() {
    // The poll resumes on this object's members, so it must not outlive them.
    tokenPoll.Cancel();
}

void PushManager::RegisterForPushNotifications(const std::string& googleRegistrationID) {
    // Exactly one flag is set from here on: with pushes off, every registration asks the backend
    // again to stop.
    needsToRegisterFromSessionController = ArePushesEnabled();
    needsToUnregisterFromSessionController = !needsToRegisterFromSessionController;
    Platform::PushService::Instance().Register(needsToRegisterFromSessionController, googleRegistrationID);
    ThreadingUtil::Instance().RunOnMotorMainThread(Base::Action(this, [this] {
        // A second registration replaces the poll of the first, so that a single loop writes the
        // token.
        tokenPoll.Cancel();
        tokenPoll = ThreadingUtil::Instance().RunLater(CheckForAndroidToken());
    }));
}

bool PushManager::ArePushesEnabled() {
    return Motor::Preferences::GetString(PushesEnabledKey, "true") == "true";
}

void PushManager::SetPushesEnabled(bool enabled) {
    Motor::Preferences::SetString(PushesEnabledKey, enabled ? "true" : "false");
    if (enabled) {
        needsToRegisterFromSessionController = true;
        needsToUnregisterFromSessionController = false;
    } else {
        Unregister();
        needsToRegisterFromSessionController = false;
    }
    // Switching off passes true and so moves the limit; switching on only asks. Off at 100,000 ms
    // sets the limit to 160,000, so switching on at 130,000 triggers nothing and its flag waits
    // for the next regular exchange.
    if (ShouldUpdateSessionController(!enabled))
        if (Ondrel* const ondrel = Ondrel::Instance())
            ondrel->Timer().Trigger();
}

void PushManager::Unregister() {
    ThreadingUtil::Instance().RunOnMotorMainThread([] { Platform::PushService::Instance().Unregister(); },
                                                   ThreadingUtil::Completion::DontWait);
    needsToUnregisterFromSessionController = true;
}

bool PushManager::ShouldUpdateSessionController(bool offsetTime) {
    const auto now = static_cast<double>(::Zarel::Util::TimeUtil::CurrentTime());
    if (MinTimeToUpdateSessionController < now && offsetTime) {
        MinTimeToUpdateSessionController = now + UpdateSessionControlTimeout;
        return true;
    }
    return MinTimeToUpdateSessionController < now;
}

void PushManager::AddSNSTokenParameters(RequestParameters::Parameters& serverParameters) {
    const PushManager* const manager = Instance();
    if (!manager)
        return;
    // A registration has nothing to send until the poll has found a token, so its flag may stand
    // through several exchanges first.
    if (manager->needsToRegisterFromSessionController && !manager->token.empty())
        serverParameters.Set("registerSNSWithToken", manager->token);
    else if (manager->needsToUnregisterFromSessionController)
        serverParameters.Set("unregisterSNS", "true");
}

bool PushManager::NeedsAndroidRegistration() const {
    return AppVersion() != Motor::Preferences::GetString(LastReportedTokenForAppVersion, "");
}

void PushManager::SessionControlFinished(const ::Zarel::Util::Notification& note) {
    const std::string result = TextOf(note.UserInfo, Ondrel::SNSResultKey);
    if (result.empty()) {
        // An answer without a push result has delivered the stop request; a failed exchange has delivered nothing.
        if (TextOf(note.UserInfo, Ondrel::ErrorKey).empty())
            needsToUnregisterFromSessionController = false;
    } else if (result == "success") {
        needsToRegisterFromSessionController = false;
        needsToUnregisterFromSessionController = false;
        // The token is copied into the action, because the poll may have overwritten the member by
        // the time the action runs.
        ThreadingUtil::Instance().RunOnMotorMainThread(
            [accepted = token] {
                Motor::Preferences::SetString(LastReportedTokenForAppVersion, AppVersion());
                Motor::Preferences::SetString(LastReportedToken, accepted);
            },
            ThreadingUtil::Completion::DontWait);
    } else {
        // Both flags stay as they were, so the next exchange repeats the request.
        Ondrel::LogError("Error while registering SNS Token: " + result);
    }
}

Base::Task PushManager::CheckForAndroidToken() {
    float delay = 0.1f;
    for (;;) {
        // Each look overwrites the member, so it is empty for as long as the service has no token.
        token = Platform::PushService::Instance().RegistrationID();
        if (!token.empty()) {
            // A player who has switched pushes off is not registered behind their back.
            if (token != Motor::Preferences::GetString(LastReportedToken, "") && ArePushesEnabled())
                needsToRegisterFromSessionController = true;
            co_return;
        }
        // Doubling comes before the wait, so the pauses run 0.2, 0.4, 0.8 and on to 51.2 seconds,
        // then stay at 60.
        delay = std::min(delay * 2, MaxPollSeconds);
        co_yield Base::WaitForSeconds{delay};
    }
}

}  // namespace Zarel::Ondrel
