#pragma once

#include "base/Ref.h"

#include <string_view>

namespace Zarel::Util {
class EvaluatorVariables;
}

namespace Zarel::Saving {

class CurrencyManager;
class ExpirablesManager;
class GameDataBase;
class InventoryManager;
class MergedTransactionDataBase;
class PromoCodeRedeemer;
struct IdentityData;

/// A live save game, as code sees it that does not know the game's own types.
class ISaveGameBase : public Base::Trackable {
public:
    /// What `AddToContext` stores the game under.
    static constexpr std::string_view ContextKey = "SaveGame";

    virtual ~ISaveGameBase() = default;

    virtual IdentityData& Identity() const = 0;
    virtual Saving::GameDataBase& GameDataBase() const = 0;
    virtual MergedTransactionDataBase& TransactionsBase() const = 0;
    virtual CurrencyManager& Currency() const = 0;
    virtual ExpirablesManager& Expirables() const = 0;
    virtual InventoryManager& Inventory() const = 0;
    virtual PromoCodeRedeemer& PromoCodesBase() const = 0;

    /// Makes this the game whose balances formulas read in that context.
    virtual void AddToContext(Util::EvaluatorVariables& context) const = 0;
};

namespace SaveGameExtensions {

/// The game of the context, or else the save manager's current one; null if there is neither.
ISaveGameBase* GetSaveGame(const Util::EvaluatorVariables* context);

}  // namespace SaveGameExtensions
}  // namespace Zarel::Saving
