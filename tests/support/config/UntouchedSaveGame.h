#pragma once

#include "base/Errors.h"
#include "saving/game/ISaveGameBase.h"
#include "script/EvaluatorVariables.h"

namespace Testing {

/// A save game that raises if anything asks for its data, for tests that must decide without it. It puts itself into a
/// context as the value "game", "untouched".
class UntouchedSaveGame final : public Zarel::Saving::ISaveGameBase {
public:
    mutable int ContextsJoined = 0;

    Zarel::Saving::IdentityData& Identity() const override { Touched(); }
    Zarel::Saving::GameDataBase& GameDataBase() const override { Touched(); }
    Zarel::Saving::MergedTransactionDataBase& TransactionsBase() const override { Touched(); }
    Zarel::Saving::CurrencyManager& Currency() const override { Touched(); }
    Zarel::Saving::ExpirablesManager& Expirables() const override { Touched(); }
    Zarel::Saving::InventoryManager& Inventory() const override { Touched(); }
    Zarel::Saving::PromoCodeRedeemer& PromoCodesBase() const override { Touched(); }

    void AddToContext(Zarel::Util::EvaluatorVariables& context) const override {
        ++ContextsJoined;
        context.SetContextValue("game", "untouched");
    }

private:
    [[noreturn]] static void Touched() { throw Base::InvalidOperationError("The save game was touched"); }
};

}  // namespace Testing
