#pragma once

#include "base/Delegate.h"
#include "saving/economy/CurrencyType.h"

#include <memory>
#include <string_view>

namespace Zarel::Saving {
class ISaveGameBase;
}

namespace Zarel::Config {

/// How a purchase went, and what the game does about that.
class IPurchaseResult {
public:
    /// Any may be empty.
    struct Reactions {
        Base::Action OnSuccess;
        Base::Action OnFailure;
        Base::Action OnCancel;
        Base::Delegate<bool()> ReturnToPointOfPurchase;
    };

    virtual ~IPurchaseResult() = default;
    virtual void HandlePurchaseResult(Saving::ISaveGameBase* saveGame, const Reactions& reactions) = 0;
};

class PurchaseResultSuccess : public IPurchaseResult {
public:
    void HandlePurchaseResult(Saving::ISaveGameBase* saveGame, const Reactions& reactions) override;
};

class PurchaseResultFailure : public IPurchaseResult {
public:
    void HandlePurchaseResult(Saving::ISaveGameBase* saveGame, const Reactions& reactions) override;
};

class IPurchaseResultFactory {
public:
    virtual ~IPurchaseResultFactory() = default;

    virtual std::unique_ptr<IPurchaseResult> CreateSuccessPurchaseResult() = 0;
    /// The player lacks that much. The source is where they tried to buy.
    virtual std::unique_ptr<IPurchaseResult> CreateFailurePurchaseResult(Saving::CurrencyType type, int shortage,
                                                                         std::string_view source) = 0;
    /// No balance would have bought it.
    virtual std::unique_ptr<IPurchaseResult> CreateInvalidPurchaseResult() = 0;
};

/// Treats an invalid purchase as a failed one.
class DefaultPurchaseResultFactory : public IPurchaseResultFactory {
public:
    std::unique_ptr<IPurchaseResult> CreateSuccessPurchaseResult() override;
    std::unique_ptr<IPurchaseResult> CreateFailurePurchaseResult(Saving::CurrencyType type, int shortage,
                                                                 std::string_view source) override;
    std::unique_ptr<IPurchaseResult> CreateInvalidPurchaseResult() override;
};

}  // namespace Zarel::Config
