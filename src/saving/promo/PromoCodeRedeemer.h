#pragma once

#include "base/Delegate.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/promo/PromoCodeResult.h"

#include <memory>
#include <string>

namespace Zarel::Config {
class PromoCode;
}

namespace Zarel::Saving {

class AwardData;

/// Redeems the configuration's promo codes, typed or opened as links. A grant waits in the ledger under its code until
/// the game claims it. Main thread only.
class PromoCodeRedeemer : public Base::Trackable {
public:
    using Callback = Base::Delegate<void(PromoCodeResult)>;

    /// Posted after each success, with the code in lower case and its `AwardData`.
    static constexpr char PromoCodeRedeemedNotification[] = "PromoCodeRedeemed";
    static constexpr char PromoCodeKey[] = "code";
    static constexpr char ContentsKey[] = "contents";

    virtual ~PromoCodeRedeemer() = default;

    Base::Ref<ISaveGameBase> SaveGame;

    /// Listens for links, beginning with one that is waiting.
    void BecomeCurrentGame();
    void ResignCurrentGame();

    /// Ignores a link that is someone else's.
    void HandleURL(const std::string& url);

    /// Answers before it returns. The callback may be empty.
    void HandleCode(std::string_view code, const Callback& callback);

    /// The text in front of the code in a link.
    virtual std::string PromoCodeURLPrefix() const = 0;

    /// Claims on success, and shows the error otherwise.
    virtual void HandlePromoCodeResult(PromoCodeResult result);
    virtual void ClaimPromoCodes() = 0;
    virtual void DisplayErrorMesssage(PromoCodeResult result) = 0;

    /// Whether there is a clock to trust with a code that has a period.
    virtual bool CheckConnectedForDateAvailability() const;

private:
    PromoCodeResult ProcessLocalPromoCode(const std::string& code, std::shared_ptr<AwardData>& award);
    PromoCodeResult CheckPeriod(const Config::PromoCode& promoCode) const;
    void ApplyAward(const std::string& code, const std::string& category, const AwardData& award);
};

}  // namespace Zarel::Saving
