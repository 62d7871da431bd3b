/*
 * Takes a recovery link through the wait for sign-in, the download and the hand-over to the save
 * manager, and shows the alerts on the way. `DoInitialization` has to run first: it copies the
 * component's settings into a shared service object and subscribes to the link hub. From there the
 * work is static: `HandleURL` either postpones the link or starts the transfer, whose answer goes
 * through `TransferFinished` to `LoadRecord`.
 */
#include "saving/recovery/RecoveryManager.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "base/text/Utf.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "saving/identity/IdentityProvider.h"
#include "saving/manager/AbstractSaveManager.h"

namespace Zarel::Saving {
namespace {

constexpr char DecodingErrorTitle[] = "Decoding Error";
constexpr char UnknownErrorTitle[] = "Unknown Error";
constexpr char UnknownErrorMessage[] =
    "An unknown error has occurred. Please try again later or contact support for more assistance.";

/// What the recovery manager on the start-up object set, for links that arrive after it is gone.
struct RecoveryState : Base::Trackable {
    std::string SavedURLFormat;
    std::string SavedMessage;
    Motor::Ref<Util::AlertDisplayer> SavedMessageDisplayer;
};

// This object is also the owner under which the hub and notification subscriptions are registered
// and removed, so each call has to yield the same one.
RecoveryState& State() {
    return Base::Services::Get<RecoveryState>();
}

// Without a displayer the text goes to the log and `dismissed` is dropped without being run.
void ShowAlert(const std::string& message, const std::string& title, Base::Action dismissed = {}) {
    if (Util::AlertDisplayer* displayer = State().SavedMessageDisplayer.Get())
        displayer->DisplayAlert(message, title, std::move(dismissed), true);
    else
        Motor::Log::Info(title + ": " + message);
}

// A session being restored counts too, so a link that launches the app waits for the earlier
// account to come back.
bool SigningIn(const IdentityProvider& provider) {
    const IdentityProvider::State state = provider.AuthenticationState();
    return state == IdentityProvider::State::RestoringSession || state == IdentityProvider::State::SigningIn;
}

}  // namespace

RecoveryHooks& RecoveryHooks::Instance() {
    return Base::Services::Get<RecoveryHooks>();
}

void RecoveryManager::Describe(Base::TypeBuilder<RecoveryManager>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    // The message is bound by this string, so it must stay as its senders spell it even if the
    // method is renamed.
    type.Message("DoInitialization", &RecoveryManager::DoInitialization);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("RecoveryURLFormat", &RecoveryManager::RecoveryURLFormat)
        .Field("HowToLogInMessage", &RecoveryManager::HowToLogInMessage)
        .Field("MessageDisplayer", &RecoveryManager::MessageDisplayer);
}

void RecoveryManager::DoInitialization() {
    // The state is filled before the hub is touched, because `HandleURL` reads the format and the
    // displayer from it, possibly before this method returns.
    RecoveryState& state = State();
    state.SavedURLFormat = RecoveryURLFormat;
    state.SavedMessage = HowToLogInMessage;
    state.SavedMessageDisplayer = MessageDisplayer;
    // Alerts may be needed long after the start-up scene; if the displayer went with that scene,
    // they would end up in the log.
    if (Util::AlertDisplayer* displayer = MessageDisplayer.Get())
        displayer->Object().SurviveSceneLoads();

    Util::Oskarn& hub = Util::Oskarn::Instance();
    // Owned by the state and not by this component, whose end must not end the subscription.
    hub.OnHandleURL += {&state, [](const std::string& url) { HandleURL(url); }};
    // Picks up a link that the hub handled before the subscription above existed.
    if (hub.LastHandledURL)
        HandleURL(*hub.LastHandledURL);
}

void RecoveryManager::HandleURL(const std::string& url) {
    RecoveryState& state = State();
    // A link with nothing after the prefix has no code and is ignored too. With a 12-character
    // format, a 16-character link yields its last 4 characters as the code.
    if (!url.starts_with(state.SavedURLFormat) || url.size() == state.SavedURLFormat.size())
        return;
    const std::string code = url.substr(state.SavedURLFormat.size());

    Util::NotificationCenter& center = Util::NotificationCenter::DefaultCenter();
    for (const Base::Ref<IdentityProvider>& provider : IdentityProvider::ActiveIdentityProviders()) {
        // Drops an earlier link still waiting on this provider, so the newer one replaces it and
        // one sign-in does not start both downloads.
        center.RemoveObserver(&state, IdentityProvider::AuthenticationStateChangedNotification, provider);
        if (!SigningIn(*provider))
            continue;
        // The link itself waits, not whatever the hub holds by the time the provider has signed in.
        center.AddObserver(
            &state,
            [url](const Util::Notification& note) {
                Util::NotificationCenter::DefaultCenter().RemoveObserver(
                    &State(), IdentityProvider::AuthenticationStateChangedNotification, note.Sender);
                // Starts over instead of going straight to the download: this provider may have
                // moved from restoring to signing in, or another may be busy by now, and then the
                // link waits again.
                HandleURL(url);
            },
            IdentityProvider::AuthenticationStateChangedNotification, provider);
        return;
    }

    if (!AbstractSaveManager::AbstractInstance()) {
        // There is no saved game to restore into.
        ShowAlert(UnknownErrorMessage, UnknownErrorTitle);
        return;
    }
    // Each download holds its own alert, so that one link's answer does not leave another's up for good.
    Util::AlertDisplayer::Handle loading;
    if (Util::AlertDisplayer* displayer = state.SavedMessageDisplayer.Get())
        loading = displayer->DisplayAlert("Loading...", "Data Recovery", {}, false);
    // The callback can run before `TransferFromServer` returns, as it does with the default hook,
    // so `loading` must be set before the lambda copies it.
    const RecoveryHooks::TransferCallback finished = [loading](std::optional<Base::Bytes> data, TransferError error) {
        TransferFinished(loading, data, error);
    };
    try {
        RecoveryHooks::Instance().TransferFromServer(code, finished);
    } catch (const std::exception& failure) {
        // A download that cannot even start ends as one that failed, or its loading alert would stay up for good.
        Motor::Log::Exception(failure);
        // An empty error has type `NoError`, which without data leads to the unknown-error alert.
        TransferFinished(loading, std::nullopt, {});
    }
}

void RecoveryManager::TransferFinished(const Util::AlertDisplayer::Handle& loading,
                                       const std::optional<Base::Bytes>& data, const TransferError& error) {
    if (Util::AlertDisplayer* displayer = State().SavedMessageDisplayer.Get())
        displayer->DismissAlert(loading);

    // Data takes precedence: the error is looked at when there is none.
    if (data) {
        const std::string_view text = Base::AsText(*data);
        if (Base::IsValidUtf8(text))
            LoadRecord(std::string(text));
        else
            ShowAlert("The data returned by the server could not be decoded. Please try again or contact support for "
                      "more assistance.",
                      DecodingErrorTitle);
        return;
    }
    switch (error.ErrorType) {
    case TransferError::Type::ServerError:
        ShowAlert("The game data you are trying to load does not exist or is expired.", "No Data");
        break;
    case TransferError::Type::NetworkError:
        ShowAlert("A network error has occurred. Please make sure you are connected to the internet and try opening "
                  "the recovery link again.",
                  "Network Error");
        break;
    // Also reached by `NoError` without data, which is what the unconnected default hook reports.
    default: ShowAlert(UnknownErrorMessage, UnknownErrorTitle); break;
    }
}

void RecoveryManager::LoadRecord(const std::string& text) {
    // Looked up again because the manager that `HandleURL` found may have gone during the
    // download.
    AbstractSaveManager* manager = AbstractSaveManager::AbstractInstance();
    if (!manager) {
        ShowAlert(UnknownErrorMessage, UnknownErrorTitle);
        return;
    }
    const Error error = manager->LoadRecoveryData(text, false);
    switch (error.Code) {
    case ErrorCode::NoError: break;
    case ErrorCode::InvalidUser: {
        // Both a missing dictionary and a missing key end as "<invalid account>". The pointer
        // leads into the dictionary that `error` keeps alive.
        const Base::Variant* user = error.UserInfo ? error.UserInfo->Find(Error::RequiredUserKey) : nullptr;
        ShowAlert("This data is associated with the account for " + (user ? user->ToString() : "<invalid account>") +
                      ". You must sign into this account before you can load this recovery data. " +
                      State().SavedMessage,
                  "Sign in to restore");
        break;
    }
    case ErrorCode::IncompatibleData:
        // The hook is fetched when the alert is dismissed, so a store action connected in the
        // meantime is the one that runs.
        ShowAlert("You must upgrade to the latest version of the application before you can load this data",
                  "Upgrade Required.", [] { RecoveryHooks::Instance().OpenStore(); });
        break;
    default:
        // The number is the code's position in the enum, for example 3 for `BadChecksum`, so
        // reordering the enum changes what players see and may quote to support.
        ShowAlert("The data returned by the server is corrupt. (" + std::to_string(static_cast<int>(error.Code)) +
                      ") Please try again or contact support for more assistance.",
                  DecodingErrorTitle);
        break;
    }
}

}  // namespace Zarel::Saving
