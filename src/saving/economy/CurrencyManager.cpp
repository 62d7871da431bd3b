/*
 * Holds one Currency for each type of a save game and passes on the moments when that game becomes
 * or stops being the current one. It also registers formula variables that read the balances.
 */
#include "saving/economy/CurrencyManager.h"

#include "base/Errors.h"
#include "base/text/Format.h"
#include "saving/game/ISaveGameBase.h"
#include "script/EvaluatorVariables.h"
#include "script/EvaluatorVariablesRef.h"

namespace Zarel::Saving {

void CurrencyManager::Initialize() {
    for (const CurrencyType type : CurrencyTypes)
        Util::EvaluatorVariables::Instance().SetVariable(
            "Currency." + std::string(NameOf(type)),
            Util::ContextVariableGetter([type](Util::EvaluatorVariablesRef& context) -> double {
                // The game is looked up at each evaluation and not captured, so one registration
                // serves whichever save game the context names.
                ISaveGameBase* game = SaveGameExtensions::GetSaveGame(context.Value);
                return game ? game->Currency().GetCurrency(type).Balance() : 0;
            }));
}

CurrencyManager::CurrencyManager(ISaveGameBase& saveGame) {
    // Built in place because a Currency cannot be copied. Map entries do not move, which the pause
    // handlers need, as they point at the Currency.
    for (const CurrencyType type : CurrencyTypes)
        Currencies.try_emplace(type, type, saveGame);
}

Currency& CurrencyManager::GetCurrency(CurrencyType type) {
    const auto found = Currencies.find(type);
    if (found == Currencies.end())
        throw Base::RangeError(Base::Format("{0} is no currency type", static_cast<int>(type)));
    return found->second;
}

void CurrencyManager::BecomeCurrentGame() {
    for (auto& [type, currency] : Currencies)
        currency.BecomeCurrentGame();
}

void CurrencyManager::ResignCurrentGame() {
    for (auto& [type, currency] : Currencies)
        currency.ResignCurrentGame();
}

}  // namespace Zarel::Saving
