/*
 * Asks the player to rate the app and remembers the answer in the preferences. An unforced request
 * must pass ShouldShowRatingsPrompt, while a forced one goes straight to DoShowRatingsPrompt on
 * the main thread. The dialog's answer travels as JSON through the lifecycle hub to
 * NativeCodeComplete, which opens the store, puts the question off, or ends it for this version or
 * for good. Two values are read from the preferences once, at construction, and kept in fields, so
 * code that changes the stored answer must also keep the fields right.
 */
#include "backend/prompts/RatingsPromptManager.h"

#include "backend/Ondrel.h"
#include "backend/PublishedInstance.h"
#include "backend/client/AppInstanceManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/json/JSONObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeUtil.h"
#include "platform/RatingsDialog.h"

#include <array>

namespace Zarel::Ondrel {
namespace {

using Motor::Preferences::GetString;
using Motor::Preferences::SetString;

const std::string& AppVersion() {
    return Motor::Application::Instance().Version;
}

/// A value of the "app" section, read only as a text: a truth value is not the text "true".
std::string AppSetting(std::string_view key, std::string_view fallback) {
    // Each step passes a null on, so a missing client, section or key, or a value that is not a
    // text, ends in the fallback.
    const Ondrel* const ondrel = Ondrel::Instance();
    const Base::DictionaryPtr app = ondrel ? ondrel->GetAppDictionary() : nullptr;
    const Base::Variant* value = app ? app->Find(key) : nullptr;
    const std::string* text = value ? value->AsText() : nullptr;
    return text ? *text : std::string(fallback);
}

std::string AnswerText(const Base::DictionaryPtr& message, std::string_view key) {
    const Base::Variant* value = message ? message->Find(key) : nullptr;
    const std::string* text = value ? value->AsText() : nullptr;
    return text ? *text : std::string();
}

/// The platform answers through the lifecycle hub, under the name that was registered for it.
void SendAnswerToLifecycleHub(const std::string& callbackName, const Platform::RatingsDialog::Answer& answer) {
    // The hub gets one JSON text: "message" names the registered callback, and "userData" holds
    // the two answers that NativeCodeComplete reads back under the same keys.
    const ::Zarel::Util::JSONObject userData{{"thoughts", answer.Thoughts}, {"rate", answer.Rate}};
    const ::Zarel::Util::JSONObject reply{{"message", callbackName}, {"userData", userData}};
    // If the scene has no hub object, the answer is dropped and no preference changes.
    if (const Motor::Ref<Motor::SceneObject> hub = Motor::Scene::Instance().Find(::Zarel::Util::Oskarn::ObjectName))
        hub->SendMessage("NativeCallback", Base::Variant(reply.ToString()));
}

}  // namespace

RatingsPromptManager* RatingsPromptManager::Instance() {
    return PublishedInstance<RatingsPromptManager>::Find();
}

void RatingsPromptManager::Initialize() {
    PublishedInstance<RatingsPromptManager>::Publish(std::make_unique<RatingsPromptManager>());
}

void RatingsPromptManager::Show(bool force) {
    if (RatingsPromptManager* const manager = Instance())
        manager->ShowRatingsPromptMessage(force);
}

// popupCanBeShown is worked out from the preferences here and after that is only ever turned off,
// so a refusal holds for the rest of the run.
RatingsPromptManager::RatingsPromptManager()
    : lastSessionMillis(Motor::Preferences::GetInt(lastPromptedTimeKey, 0)),
      popupCanBeShown(CanShowPopupForThisVersion()) {}

void RatingsPromptManager::ShowRatingsPromptMessage(bool force) {
    if (force || ShouldShowRatingsPrompt())
        ::Zarel::Util::ThreadingUtil::Instance().RunOnMotorMainThread(
            Base::Action(this, &RatingsPromptManager::DoShowRatingsPrompt));
}

bool RatingsPromptManager::ShouldShowRatingsPrompt() const {
    // The fallback "false" means that a configuration without this setting, or no configuration at
    // all, brings no unforced prompt.
    return AppSetting("ratingsPromptEnabled", "false") == "true" && popupCanBeShown && SufficientSessionTimeElapsed();
}

bool RatingsPromptManager::SufficientSessionTimeElapsed() const {
    // The clock counts in seconds, hence the factor: 90 s gives 90,000, below the required
    // 120,000, so the prompt waits.
    if (Motor::Time::UnscaledNow() * 1000 < static_cast<double>(requiredSessionMillisAfterLaunch))
        return false;
    const std::int64_t total = ::Zarel::Util::TimeUtil::AppTotalSessionTime();
    // Both limits are strict. With a total of 1,500,000 and the last prompt at 700,000, the first
    // test passes but the gap of 800,000 does not exceed 900,000; the prompt becomes possible from
    // 1,600,001 on.
    return total > requiredFirstTimeMillis && total - lastSessionMillis > millisBetweenShowing;
}

bool RatingsPromptManager::CanShowPopupForThisVersion() {
    if (GetString(dontShowAgainKey) == "true")
        return false;
    // The stored value is the version that was answered for, so a new app version lifts this
    // block, but not the "don't show again" one above.
    return GetString(lastRatedVersionKey) != AppVersion();
}

bool RatingsPromptManager::ShouldShowFirstPrompt() {
    return AppSetting("ratingsPromptFirstMessageEnabled", "true") == "true" && !AlreadyLikedThisVersion();
}

bool RatingsPromptManager::AlreadyLikedThisVersion() {
    // Set by ChoseLater. A player who put off rating in this version is not asked again how they
    // like it, just whether to rate.
    return GetString(choseLaterKey) == AppVersion();
}

void RatingsPromptManager::DoShowRatingsPrompt() {
    // Taken before the dialog opens, so a prompt that is never answered still starts the wait for
    // the next one.
    lastSessionMillis = ::Zarel::Util::TimeUtil::AppTotalSessionTime();
    // The preference holds 32 bits, as it always has.
    Motor::Preferences::SetInt(lastPromptedTimeKey,
                               static_cast<std::int32_t>(static_cast<std::uint32_t>(lastSessionMillis)));
    const bool askFirst = ShouldShowFirstPrompt();
    // Registered before the dialog is shown, because the answer finds its way back by this name.
    // The lambda captures the name and not this object, so it does not depend on the manager's
    // lifetime.
    const std::string callbackName = ::Zarel::Util::Oskarn::Instance().RegisterOneShotCallback(
        ::Zarel::Util::Oskarn::Callback(this, &RatingsPromptManager::NativeCodeComplete));
    Platform::RatingsDialog::Instance().Show(askFirst, [callbackName](const Platform::RatingsDialog::Answer& answer) {
        SendAnswerToLifecycleHub(callbackName, answer);
    });
}

void RatingsPromptManager::NativeCodeComplete(const Base::DictionaryPtr& message) {
    const std::string thoughts = AnswerText(message, "thoughts");
    const std::string rate = AnswerText(message, "rate");
    // "skipped" counts with the favourable answers, so there the rating answer decides. "Like it"
    // with "OK" opens the store and ends the prompt for this version; "Hate it" ends it for good
    // whatever the rating answer says.
    if (thoughts == "Love it!" || thoughts == "Like it" || thoughts == "skipped") {
        if (rate == "No") {
            DisallowPopupForever();
        } else if (rate == "OK") {
            if (const Ondrel* const ondrel = Ondrel::Instance())
                AppStoreExtensions::OpenStore(ondrel->GetAppInstanceManager().AppVariation.Store, {});
            DisallowPopupInThisVersion();
        } else {
            // popupCanBeShown stays as it was, so the prompt may return in this version once
            // enough time has passed.
            ChoseLater();
        }
    } else if (thoughts == "Not crazy about it" || thoughts == "Hate it") {
        DisallowPopupForever();
    } else {
        // Unknown answers land here, and so does a null message, since AnswerText turns it into
        // empty texts.
        DisallowPopupInThisVersion();
    }
}

void RatingsPromptManager::DisallowPopupInThisVersion() {
    popupCanBeShown = false;
    SetString(lastRatedVersionKey, AppVersion());
}

void RatingsPromptManager::DisallowPopupForever() {
    // This call also clears popupCanBeShown. The preference below is not looked at again by
    // ShouldShowRatingsPrompt during the run, so by itself it would not stop further prompts.
    DisallowPopupInThisVersion();
    SetString(dontShowAgainKey, "true");
}

void RatingsPromptManager::ChoseLater() {
    SetString(choseLaterKey, AppVersion());
}

}  // namespace Zarel::Ondrel
