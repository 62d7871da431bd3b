/*
 * Builds a store entry from its definition and carries a purchase through from the rule check to
 * the save. The constructor parses the price text once; a parsed price stays a function that is
 * evaluated at each use, while a price that cannot change keeps its display text. `Purchase`
 * checks the hidden and unlocked rules, then `ExecutePurchase` works out the cost, spends it,
 * tells the hooks, has the subclass award the goods and saves. The rules are values of the
 * configuration file in force, looked up under names made from the entry's ID. All entries share
 * one factory for purchase results.
 */
#include "config/store/StoreItem.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationHooks.h"
#include "config/items/ExpirableItemDatabase.h"
#include "engine/core/Log.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/manager/AbstractSaveManager.h"
#include "script/EvaluatorVariables.h"

#include <algorithm>

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

// A null `Factory` means that none is set, and the next request then makes the default one.
struct ResultFactory {
    std::shared_ptr<IPurchaseResultFactory> Factory;
};

// Reads the raw definition and has placeholders for both keys, so an error can be worded even when
// the ID or the name is missing.
std::string Describing(const Base::Dictionary& dict) {
    return Dict::Get(dict, "id", "<No ID>") + " (" + Dict::Get(dict, "name", "<No name>") + ")";
}

std::vector<std::string> ReadTags(const Base::Dictionary& dict) {
    const Base::ListPtr tags = Dict::GetList(dict, "tags", ',');
    // Only an absent list is refused. An empty one gives an entry that no tag search finds.
    if (!tags)
        throw Base::ArgumentError("Store item " + Describing(dict) + " has no tags");
    std::vector<std::string> texts;
    for (const Base::Variant& tag : *tags)
        texts.push_back(tag.ToString());
    return texts;
}

bool RuleValue(const std::string& variable, Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context,
               bool defaultValue) {
    const auto file = ConfigurationFile::Instance();
    if (!file)
        return defaultValue;
    // Held in a local until the value is evaluated, because the context may have been made just
    // for this call.
    Util::EvaluatorVariablesRef rules = StoreItem::CreateSaveGameContext(saveGame, context);
    return file->GetBoolValue(variable, rules.Value, defaultValue);
}

}  // namespace

void StoreItem::Describe(Base::TypeBuilder<StoreItem>& type) {
    type.Extends<Item>();
    type.For(Base::Audience::Console)
        .Property("Price", &StoreItem::Price)
        .Property("DisplayPrice", &StoreItem::DisplayPrice)
        .Property("UnlockedVariable", &StoreItem::UnlockedVariable)
        .Property("HiddenVariable", &StoreItem::HiddenVariable);
}

std::shared_ptr<IPurchaseResultFactory> StoreItem::PurchaseResultFactory() {
    std::shared_ptr<IPurchaseResultFactory>& factory = Base::Services::Get<ResultFactory>().Factory;
    // The default is made at the first request and then kept. Setting a null factory later leads
    // back here, so callers never get null.
    if (!factory)
        factory = std::make_shared<DefaultPurchaseResultFactory>();
    return factory;
}

void StoreItem::SetPurchaseResultFactory(std::shared_ptr<IPurchaseResultFactory> factory) {
    Base::Services::Get<ResultFactory>().Factory = std::move(factory);
}

Util::EvaluatorVariablesRef StoreItem::CreateSaveGameContext(Saving::ISaveGameBase* saveGame,
                                                             Util::EvaluatorVariables* existingContext) {
    Util::EvaluatorVariablesRef context(existingContext);
    // A context is made only when there is a save game to put in it. One that the caller passed in
    // is itself extended with the save game's variables.
    if (saveGame)
        saveGame->AddToContext(context.GetOrCreate());
    return context;
}

StoreItem::StoreItem(const ConfigurationFile& config, const Base::Dictionary& dict, int sortOrder,
                     std::string defaultID)
    : Item(dict, sortOrder, std::move(defaultID)), Tags(ReadTags(dict)) {
    const std::string price = Dict::Get<std::string>(dict, "price");
    if (price.empty())
        throw Base::ArgumentError("Store item " + ID + " (" + Name + ") has no price");
    if (std::optional<Saving::ParsedCurrency> parsed = Saving::CurrencyConfiguration::ParseCurrency(price)) {
        // The currency and the function must both be stored before `DisplayPrice` is called below.
        // It returns an empty text without them, and that text would then be kept for good.
        VirtualCurrency = parsed->Type;
        priceFunction = std::move(parsed->AmountFunc);
        if (priceFunction.IsConstant())
            displayPrice = DisplayPrice();
    } else {
        // A text that does not parse as a currency amount is shown as it stands. `priceFunction`
        // stays empty, so `Price` gives -1 and `CostOf` gives none.
        displayPrice = price;
    }
    // The expirables must already be in the configuration when the entry is built, otherwise
    // `ExpiringItem` stays null.
    if (const auto expiring = Dict::TryGetValue<std::string>(dict, "expiringItem"); expiring && config.Expirables)
        ExpiringItem = config.Expirables->Get(*expiring);
}

int StoreItem::Price() const {
    // The fraction is cut off, not rounded: 2.9 gives 2. A value too large for an int becomes the
    // largest int here, whereas `CostOf` refuses it.
    return priceFunction ? Base::TruncateSaturating<int>(priceFunction()) : -1;
}

std::string StoreItem::DisplayPrice() const {
    if (displayPrice)
        return *displayPrice;
    if (!VirtualCurrency || !priceFunction)
        return {};
    // A negative price is shown as 0, although `CostOf` refuses to sell at it.
    const int amount = std::max(0, Base::TruncateSaturating<int>(priceFunction()));
    return Saving::CurrencyTypeExtensions::ToString(*VirtualCurrency, static_cast<float>(amount), false);
}

bool StoreItem::HasTag(std::string_view tag) const {
    return std::ranges::find(Tags, tag) != Tags.end();
}

std::string StoreItem::UnlockedVariable() const {
    // The configuration has to spell the name exactly like this. For the ID "gems" it is
    // "StoreItem.gems.Unlocked".
    return "StoreItem." + ID + ".Unlocked";
}

std::string StoreItem::HiddenVariable() const {
    return "StoreItem." + ID + ".Hidden";
}

bool StoreItem::GetUnlocked(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context) const {
    return RuleValue(UnlockedVariable(), saveGame, context, true);
}

bool StoreItem::GetHidden(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context) const {
    return RuleValue(HiddenVariable(), saveGame, context, false);
}

bool StoreItem::IsAffordable(Saving::ISaveGameBase* saveGame) const {
    if (!VirtualCurrency)
        return true;
    // Without a save game the balance counts as 0. The comparison is with the price of a single
    // one; the quantity comes in only with `CostOf`.
    const int balance = saveGame ? saveGame->Currency().GetCurrency(*VirtualCurrency).Balance() : 0;
    return balance >= Price();
}

bool StoreItem::CanPurchase(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context) const {
    // Both rules are virtual, so a subclass that tightens one of them also changes the answer here
    // and in `Purchase`.
    return IsAffordable(saveGame) && !GetHidden(saveGame, context) && GetUnlocked(saveGame, context);
}

std::unique_ptr<IPurchaseResult> StoreItem::Purchase(Saving::ISaveGameBase* game, const std::string& location,
                                                     int quantity, Util::EvaluatorVariables* context) {
    // The balance is not looked at here. Too little money shows up in `ExecutePurchase`, which
    // answers with a failure that names the missing amount, not with the invalid result.
    if (GetHidden(game, context) || !GetUnlocked(game, context))
        return PurchaseResultFactory()->CreateInvalidPurchaseResult();
    return ExecutePurchase(game, location, quantity);
}

std::unique_ptr<IPurchaseResult> StoreItem::ExecutePurchase(Saving::ISaveGameBase* game, const std::string& location,
                                                            int quantity) {
    Motor::Log::Info("VIRTUAL FOR LIFE!");
    const std::shared_ptr<IPurchaseResultFactory> factory = PurchaseResultFactory();
    const std::optional<int> cost = CostOf(quantity);
    // A cost exists only if `VirtualCurrency` is set, so this check is also what allows it to be
    // dereferenced below.
    if (!game || !cost)
        return factory->CreateInvalidPurchaseResult();
    Saving::Currency& currency = game->Currency().GetCurrency(*VirtualCurrency);
    // Nothing is reported or awarded unless the spending succeeds. With a cost of 50 and a balance
    // of 30, the failure carries 20.
    if (!currency.Spend(*cost, location))
        return factory->CreateFailurePurchaseResult(*VirtualCurrency, *cost - currency.Balance(), location);
    // The hooks run after the money is spent but before the goods are in the game.
    ConfigurationHooks::Instance().StoreItemPurchased(*this, quantity);
    AwardGoods(*game, quantity, nullptr);
    // Only the save manager's current game is written out. Any other game is changed in memory,
    // and saving it is left to the caller.
    if (auto* manager = Saving::AbstractSaveManager::AbstractInstance();
        manager && &manager->CurrentSaveGameBase() == game)
        manager->SaveData(false, false, false, {});
    return factory->CreateSuccessPurchaseResult();
}

std::optional<int> StoreItem::CostOf(int quantity) const {
    // Without a currency there is nothing to pay with; a price that is no number, or a total that does not fit, would
    // otherwise come out as nothing to pay.
    if (!VirtualCurrency || !priceFunction || quantity < 0)
        return std::nullopt;
    const std::optional<int> price = Base::TryTruncate<int>(priceFunction());
    if (!price || *price < 0)
        return std::nullopt;
    // Multiplied in 64 bits so that the total can be checked before it is narrowed: 3 at
    // 1,000,000,000 make 3,000,000,000, which no 32-bit int holds, so there is no cost. A quantity
    // of 0 costs 0 and passes.
    const std::int64_t cost = std::int64_t{quantity} * *price;
    if (!std::in_range<int>(cost))
        return std::nullopt;
    return static_cast<int>(cost);
}

}  // namespace Zarel::Config
