// The save manager's side of accounts: the provider it follows, the link between game and account, sign-out, and
// recovery data, which must belong to the account that is signed in.

#include "engine/core/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "saving/backings/SaveBacking.h"
#include "saving/game/AbstractMainData.h"
#include "saving/game/IdentityData.h"
#include "saving/identity/IdentityProvider.h"
#include "saving/manager/SaveManagerBase.h"
#include "saving/savegame/AbstractSaveGame.h"

namespace Zarel::Saving {
namespace {

Util::NotificationCenter& Center() {
    return Util::NotificationCenter::DefaultCenter();
}

std::string AccountText(const IdentityProvider& provider) {
    return provider.ProviderName() + " account " + provider.HumanReadableIdentity() + " (" + provider.Identity() + ")";
}

}  // namespace

// The old provider leaves the backing if it was signed in and loses its observer before the new
// one is stored and observed, so giving the same provider twice leaves one observer, not two. Null
// stops there: the manager then follows nobody.
void SaveManagerBase::SetIdentityProvider(IdentityProvider* newProvider) {
    if (IdentityProvider* old = provider.Get()) {
        if (old->Authenticated()) {
            Motor::Log::Warning("Replacing an authenticated provider. This may or may not work correctly");
            RemoveIdentityProvider(*old, {});
        }
        // Its sign-ins are no longer this game's business.
        Center().RemoveObserver(this, IdentityProvider::AuthenticationChangedNotification, old);
    }
    provider = newProvider;
    if (!newProvider)
        return;
    // Observed before its state is looked at, so that a restore started below is heard even if it
    // finishes at once.
    Center().AddObserver(this, &SaveManagerBase::IdentityProviderAuthenticationChanged,
                         IdentityProvider::AuthenticationChangedNotification, newProvider);
    if (newProvider->Authenticated()) {
        DebugLog("Identity Provider is already authenticated");
        AddOrRemoveProvider(*newProvider, {});
    } else if (newProvider->AuthenticationState() == IdentityProvider::State::PreviouslyAuthenticated) {
        DebugLog("Identity provider " + newProvider->ProviderName() +
                 " was previously authenticated; trying to restore that");
        // The listener handles failure only. A sign-in that comes of the restore has to arrive
        // through IdentityProviderAuthenticationChanged.
        newProvider->RestorePreviousSession({this, &SaveManagerBase::RestorePreviousSessionListener});
    }
}

void SaveManagerBase::IdentityProviderAuthenticationChanged(const Util::Notification& note) {
    IdentityProvider* changed = note.Sender.As<IdentityProvider>();
    if (!changed)
        return;
    DebugLog("IdentityProviderAuthenticationChanged: " + changed->ProviderName() + " is now " +
             (changed->Authenticated() ? "authenticated" : "NOT authenticated"));
    AddOrRemoveProvider(*changed, {});
}

void SaveManagerBase::RestorePreviousSessionListener(IdentityProvider& restored,
                                                     std::optional<IdentityProviderError> error) {
    if (error)
        DisplayMessage(Message::RestoreLoginError, {GetErrorMessage(*error), restored.LocalizedProviderName()});
}

// Compares the signed-in account with the one stored in the current game. Take a game linked to ID
// 1: signing in as 1 adds the provider to the backing, while signing in as 2 shows a message,
// tells the listener Error and changes neither the link nor the backing. A game whose Provider is
// empty takes on the account. Signing out removes the provider from the backing, but the game
// keeps its link.
void SaveManagerBase::AddOrRemoveProvider(IdentityProvider& changed, const SyncListener& resultListener) {
    if (!changed.Authenticated()) {
        RemoveIdentityProvider(changed, resultListener);
        return;
    }
    IdentityData& identity = CurrentAbstractSaveGame().Identity();
    if (identity.Provider == changed.ProviderKey && identity.ID == changed.Identity()) {
        DebugLog(AccountText(changed) + " is already associated with this game. Safe to use.");
        AddIdentityProvider(changed, resultListener);
    } else if (identity.Provider.empty()) {
        DebugLog("Linking new " + AccountText(changed) + " because the user explicitly requested it be linked.");
        // All three fields are written before AddIdentityProvider, which may start a
        // synchronisation that puts another game in place of the one this reference belongs to.
        identity.Provider = changed.ProviderKey;
        identity.ID = changed.Identity();
        identity.IdentityName = changed.HumanReadableIdentity();
        AddIdentityProvider(changed, resultListener);
    } else {
        if (identity.IdentityName.empty())
            DisplayMessage(Message::LinkedToAnotherAccountUnknown, {changed.LocalizedProviderName()});
        else
            DisplayMessage(Message::LinkedToAnotherAccountKnown,
                           {changed.LocalizedProviderName(), identity.IdentityName});
        Tell(resultListener, SyncResult::Error);
    }
}

void SaveManagerBase::AddIdentityProvider(IdentityProvider& added, const SyncListener& resultListener) {
    // The account's display name may have changed since it was linked; one that gives none keeps the name it had.
    if (std::string name = added.HumanReadableIdentity(); !name.empty())
        CurrentAbstractSaveGame().Identity().IdentityName = std::move(name);
    // The counts tell whether the backing took the provider. Going from 0 to 1 gives it a first
    // account, so a synchronisation starts; going from 1 to 2 starts none. If the count is still
    // 0, the listener hears Error.
    const int before = backing->ProviderCount();
    backing->AddIdentityProvider(added);
    const int after = backing->ProviderCount();
    if (before <= 0 && after > 0)
        Synchronize(false, false, resultListener);
    else if (after <= 0)
        Tell(resultListener, SyncResult::Error);
}

// Error tells the listener that no synchronisation comes of this. The identity in the current game
// is left alone, so AddOrRemoveProvider recognises the account when it signs in again.
void SaveManagerBase::RemoveIdentityProvider(IdentityProvider& removed, const SyncListener& resultListener) {
    backing->RemoveIdentityProvider(removed);
    Tell(resultListener, SyncResult::Error);
}

void SaveManagerBase::LinkAccount(IdentityProvider& linked, SyncListener resultListener) {
    AddOrRemoveProvider(linked, resultListener);
    // Read afresh, since the call above may have replaced the current game.
    DebugLog("After LinkAccount: Identity in the current game: " + CurrentAbstractSaveGame().Identity().ToString());
}

// True when the game is linked to an account whose provider is signed out or has just an earlier
// session. Without a provider, a game or a linked ID there is nothing to sign in to, so the answer
// is false.
bool SaveManagerBase::CheckForSigninError() const {
    const IdentityProvider* current = provider.Get();
    if (!current || !currentSaveGame)
        return false;
    const IdentityProvider::State state = current->AuthenticationState();
    return (state == IdentityProvider::State::NotAuthenticated ||
            state == IdentityProvider::State::PreviouslyAuthenticated) &&
           !currentSaveGame->Identity().ID.empty();
}

void SaveManagerBase::SignOutAndResetGame() {
    PostReload(DataWillReloadNotification, DataReloadReasonLogout);
    if (IdentityProvider* current = provider.Get()) {
        backing->RemoveIdentityProvider(*current);
        if (current->Authenticated())
            current->Logout(nullptr);
        backing->WipeData();
    }
    // Data that was to be restored into the signed-out account must not reach the next one.
    waitingRecoveryData.reset();
    recoveryDataForSupport = false;
    conflicted = false;
    // Comes after the wipe and after conflicted is cleared: a new game may save as it becomes
    // current, and that save would otherwise be wiped or refused.
    MakeNewSaveGame();
    SetLastSync(Base::DateTime());
    DataDidReload();
    PostReload(DataDidReloadNotification, DataReloadReasonLogout);
}

// NoError means that the data passed the checks and is waiting, not that it is stored.
// ApplyWaitingRecoveryData stores it during a synchronisation, which may be a later one.
Error SaveManagerBase::LoadRecoveryData(const std::string& recoveryData, bool forSupport) {
    std::shared_ptr<AbstractMainData> mainData;
    if (const Error error = LoadMainRecord(recoveryData, mainData); error.Code != ErrorCode::NoError)
        return error;
    // Checked now, so that data that would not load is refused here rather than replacing a good game later.
    std::unique_ptr<AbstractSaveGame> checked;
    if (const Error error = LoadSaveGameFromMainData(mainData, checked); error.Code != ErrorCode::NoError)
        return error;

    const IdentityData& identity = *mainData->IdentityData();
    if (!forSupport) {
        // With no provider nobody is signed in, which only data of no account belongs to.
        const IdentityProvider* current = provider.Get();
        const std::string signedIn = current ? current->Identity() : std::string();
        const std::string key = current ? current->ProviderKey : std::string();
        // The ID alone is not enough, since two providers could use the same one. On a mismatch
        // the error carries the name stored in the data, so that the player can be told whose it
        // is.
        if (identity.ID != signedIn || identity.Provider != key)
            return Error(ErrorCode::InvalidUser,
                         Base::Dictionary{{Error::RequiredUserKey, identity.IdentityName.empty()
                                                                       ? std::string("(Invalid; No user specified)")
                                                                       : identity.IdentityName}});
    }
    waitingRecoveryData = recoveryData;
    recoveryDataForSupport = forSupport;
    // True asks for another round if a synchronisation is already running; with false the request
    // would be skipped and the data left waiting.
    Synchronize(true, false, {});
    return ErrorCode::NoError;
}

}  // namespace Zarel::Saving
