/*
 * Grants the award of a promo code by adding an unclaimed transaction to the game's ledger under
 * the lower-case code, and it is this entry that makes a second attempt fail. Links reach
 * `HandleURL` from the hub's event, lose their prefix and then take the same path as typed codes
 * through `HandleCode`. That path looks in the ledger, then in the configuration, then at the
 * code's period, and changes nothing until all three have passed. The result goes to the callback
 * first and the notification follows.
 */
#include "saving/promo/PromoCodeRedeemer.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/text/Unicode.h"
#include "config/ConfigurationFile.h"
#include "config/items/PromoCode.h"
#include "config/items/PromoCodeDatabase.h"
#include "engine/core/Log.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/time/GameTime.h"
#include "foundation/time/TimeUtil.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/manager/AbstractSaveManager.h"

namespace Zarel::Saving {
namespace {

// Subscribing and unsubscribing both build their delegate here, so that `-=` names the same object
// and method as `+=` did.
Base::Delegate<void(const std::string&)> LinkHandler(PromoCodeRedeemer& redeemer) {
    return {&redeemer, &PromoCodeRedeemer::HandleURL};
}

}  // namespace

void PromoCodeRedeemer::BecomeCurrentGame() {
    Util::Oskarn& hub = Util::Oskarn::Instance();
    hub.OnHandleURL += LinkHandler(*this);
    // Catches a link that was opened before this game was listening. The copy matters: `HandleURL`
    // resets `LastHandledURL` and still reads its argument afterwards, so it must not be given a
    // reference into the optional.
    if (hub.LastHandledURL)
        HandleURL(std::string(*hub.LastHandledURL));
}

void PromoCodeRedeemer::ResignCurrentGame() {
    Util::Oskarn::Instance().OnHandleURL -= LinkHandler(*this);
}

void PromoCodeRedeemer::HandleURL(const std::string& url) {
    const std::string prefix = PromoCodeURLPrefix();
    if (!url.starts_with(prefix))
        return;
    // Cleared first, so that a game that becomes current later does not redeem the link again.
    Util::Oskarn::Instance().LastHandledURL.reset();
    // With the prefix "promo:", which has 6 characters, "promo:GIFT" hands on "GIFT". A link that
    // is nothing but the prefix hands on an empty code, which meets the same checks as any other.
    HandleCode(url.substr(prefix.size()), Callback(this, &PromoCodeRedeemer::HandlePromoCodeResult));
}

void PromoCodeRedeemer::HandleCode(std::string_view code, const Callback& callback) {
    const auto report = [&callback](PromoCodeResult result) {
        if (callback)
            callback(result);
    };
    // The ledger and the configuration are both asked for this form, so "GIFT" and "gift" count as
    // one code.
    const std::string lowered = Base::ToLower(code);
    ISaveGameBase* game = SaveGame.Get();
    if (!game) {
        report(PromoCodeResult::Unavailable);
        return;
    }
    // Comes before the configuration is consulted, so a used code is reported as used even once it
    // has expired. `ProcessLocalPromoCode` does not look in the ledger itself and relies on this
    // check.
    if (game->TransactionsBase().TransactionExists(lowered)) {
        report(PromoCodeResult::AlreadyRedeemedLocally);
        return;
    }
    std::shared_ptr<AwardData> award;
    const PromoCodeResult result = ProcessLocalPromoCode(lowered, award);
    // A code that the configuration does not know would be the backend's to judge. There is no such request, so the
    // answer comes at once, before this returns.
    report(result);
    // For a link, `HandlePromoCodeResult` has already run by now, so listeners hear of the code
    // after `ClaimPromoCodes` was called.
    if (result == PromoCodeResult::Success)
        Util::NotificationCenter::DefaultCenter().PostNotification(
            PromoCodeRedeemedNotification, this,
            Base::Dictionary{{PromoCodeKey, lowered}, {ContentsKey, Base::ToVariant(award)}});
}

PromoCodeResult PromoCodeRedeemer::ProcessLocalPromoCode(const std::string& code, std::shared_ptr<AwardData>& award) {
    const auto file = Config::ConfigurationFile::Instance();
    if (!file || !file->UniversalCodes)
        return PromoCodeResult::Unavailable;
    const auto promoCode = file->UniversalCodes->Get(code);
    if (!promoCode)
        return PromoCodeResult::InvalidCode;
    if (const PromoCodeResult period = CheckPeriod(*promoCode); period != PromoCodeResult::Success)
        return period;
    // The award is built before the ledger is touched, so contents that raise `ArgumentError`
    // leave no transaction behind, and the player is told that the code is invalid.
    try {
        award = promoCode->Award();
    } catch (const Base::ArgumentError& error) {
        Motor::Log::Error("Promo code " + code + " has contents that cannot be granted: " + Base::ErrorText(error));
        return PromoCodeResult::InvalidCode;
    }
    ApplyAward(code, promoCode->Category, *award);
    // Saves only when the manager's current game is the one that received the award. The save is
    // neither synchronised nor forced, and nothing waits for it.
    if (AbstractSaveManager* manager = AbstractSaveManager::AbstractInstance();
        manager && &manager->CurrentSaveGameBase() == SaveGame.Get())
        manager->SaveData(false, false, false, {});
    return PromoCodeResult::Success;
}

PromoCodeResult PromoCodeRedeemer::CheckPeriod(const Config::PromoCode& promoCode) const {
    // A code open at both ends needs no clock and so works offline. A single real bound is enough
    // to require the check below.
    if (promoCode.ActivationDate == Base::DateTime::MinValue() &&
        promoCode.ExpirationDate == Base::DateTime::MaxValue())
        return PromoCodeResult::Success;
    if (!CheckConnectedForDateAvailability())
        return PromoCodeResult::Unavailable;
    const Base::DateTime now =
        Util::GameTime::UsingDeviceTime() ? Util::GameTime::Now() : Util::TimeUtil::CurrentDate();
    // Both bounds are inclusive: a code active from 10:00 to 12:00 is accepted at exactly 10:00
    // and at exactly 12:00.
    if (now < promoCode.ActivationDate)
        return PromoCodeResult::Inactive;
    if (now > promoCode.ExpirationDate)
        return PromoCodeResult::Expired;
    return PromoCodeResult::Success;
}

// Expects `SaveGame` to be set, which `HandleCode` has checked, and `code` in lower case, since
// `TransactionExists` is later asked for that form.
void PromoCodeRedeemer::ApplyAward(const std::string& code, const std::string& category, const AwardData& award) {
    auto transaction = std::make_shared<TransactionData>(SaveGame, code, Util::GameTime::Now());
    transaction->Source = category;
    transaction->SetContents(award);
    SaveGame->TransactionsBase().AddUnclaimedTransaction(std::move(transaction));
}

// Runs inside `HandleCode` once the transaction is in the ledger, so a claim made from here can
// find it.
void PromoCodeRedeemer::HandlePromoCodeResult(PromoCodeResult result) {
    if (result == PromoCodeResult::Success)
        ClaimPromoCodes();
    else
        DisplayErrorMesssage(result);
}

// Server time obtained earlier does not suffice once the network is unreachable; both conditions
// must hold at the moment of redeeming.
bool PromoCodeRedeemer::CheckConnectedForDateAvailability() const {
    return Util::ApplicationUtils::InternetReachability() != Platform::NetworkReachability::NotReachable &&
           Util::TimeUtil::HasServerTime();
}

}  // namespace Zarel::Saving
