/*
 * Runs the reaction that matches a purchase's outcome, if one is set, and supplies a factory that
 * knows only success and failure.
 */
#include "config/store/PurchaseResult.h"

namespace Zarel::Config {

// The save game is not used, so it may be null.
void PurchaseResultSuccess::HandlePurchaseResult(Saving::ISaveGameBase*, const Reactions& reactions) {
    if (reactions.OnSuccess)
        reactions.OnSuccess();
}

void PurchaseResultFailure::HandlePurchaseResult(Saving::ISaveGameBase*, const Reactions& reactions) {
    if (reactions.OnFailure)
        reactions.OnFailure();
}

std::unique_ptr<IPurchaseResult> DefaultPurchaseResultFactory::CreateSuccessPurchaseResult() {
    return std::make_unique<PurchaseResultSuccess>();
}

// The arguments change nothing: a shortage of 5 or of 500 gives the same result.
std::unique_ptr<IPurchaseResult> DefaultPurchaseResultFactory::CreateFailurePurchaseResult(Saving::CurrencyType, int,
                                                                                           std::string_view) {
    return std::make_unique<PurchaseResultFailure>();
}

std::unique_ptr<IPurchaseResult> DefaultPurchaseResultFactory::CreateInvalidPurchaseResult() {
    return std::make_unique<PurchaseResultFailure>();
}

}  // namespace Zarel::Config
