/*
 * Turns an award dictionary into an AwardData. ConstructFromDictionary reads the currencies first,
 * then inventory, expirables, trust funds and the prize, and hands what it finds to the typed Add
 * methods of AwardData. Amounts go through Amount, which takes numbers or formulas and raises
 * rather than wrap a value that is too large for an int. The parser in use sits in one shared
 * holder, which SetInstance can refill.
 */
#include "saving/awards/AwardDataParser.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "script/ExpressionParser.h"

#include <cmath>

namespace Zarel::Saving {
namespace {

namespace Dict = Util::DictionaryExtensions;

// Starts with the stock parser, and SetInstance never stores null, so Instance can dereference it
// without a test.
struct ParserInForce {
    std::unique_ptr<AwardDataParser> Parser = std::make_unique<AwardDataParser>();
};

[[noreturn]] void Overflow(std::string_view key, const Base::Variant& value) {
    throw Base::RangeError("The award amount " + value.ToString() + " under " + std::string(key) +
                           " does not fit in 32 bits");
}

int NumberAmount(std::string_view key, const Base::Variant& value) {
    if (value.IsInteger()) {
        const std::optional<std::int64_t> whole = value.TryTo<std::int64_t>();
        if (!whole || !std::in_range<int>(*whole))
            Overflow(key, value);
        return static_cast<int>(*whole);
    }
    // A number with a fraction is rounded here, while Amount truncates the result of a formula:
    // 2.7 as a number gives 3, but the text "2.7" gives 2.
    const std::optional<int> rounded = Base::TryRound<int>(value.To<double>());
    if (!rounded)
        Overflow(key, value);
    return *rounded;
}

/// A number as it is, or a formula evaluated in the context; a text that is no formula gives 0.
int Amount(const Base::Dictionary& dict, std::string_view key, int defaultValue, Util::EvaluatorVariables* context) {
    const Base::Variant* value = dict.Find(key);
    if (!value)
        return defaultValue;
    if (value->IsNumber())
        return NumberAmount(key, *value);
    const std::string text = value->ToString();
    // An empty text counts as a missing key and gives the default.
    if (text.empty())
        return defaultValue;
    const double result = Util::ExpressionParser::ParseInfixToFunction<double>(text, false)(context);
    // NaN is settled before the range check, so that it cannot end in Overflow.
    if (std::isnan(result))
        return 0;
    const std::optional<int> whole = Base::TryTruncate<int>(result);
    if (!whole)
        Overflow(key, *value);
    return *whole;
}

/// A list, or one text of comma-separated elements.
Base::ListPtr Elements(const Base::Dictionary& dict, std::string_view key) {
    return Dict::GetList(dict, key, ',');
}

// Accepts the full name or the configured abbreviation. An unknown name gives none, and
// ReadTrustFunds then skips that fund.
std::optional<CurrencyType> CurrencyNamed(std::string_view name) {
    for (const CurrencyType type : CurrencyTypes)
        if (name == NameOf(type) || name == CurrencyTypeExtensions::GetConfiguration(type).Abbreviation)
            return type;
    return std::nullopt;
}

// A text element stands for one item, a dictionary for as many as amt says, or one if amt is
// missing. So "hint,boost" gives one of each; elements of other kinds are passed over.
void ReadInventory(const Base::Dictionary& awardsObj, Util::EvaluatorVariables* context, AwardData& awards) {
    const Base::ListPtr elements = Elements(awardsObj, "inv");
    if (!elements)
        return;
    for (const Base::Variant& element : *elements) {
        if (const std::string* id = element.AsText())
            awards.AddInventory(*id, 1);
        else if (const Base::DictionaryPtr item = element.AsDictionary())
            awards.AddInventory(Dict::Get<std::string>(*item, "id"), Amount(*item, "amt", 1, context));
    }
}

void ReadExpirables(const Base::Dictionary& awardsObj, AwardData& awards) {
    const Base::ListPtr elements = Elements(awardsObj, "exp");
    if (!elements)
        return;
    for (const Base::Variant& element : *elements)
        if (const std::string* id = element.AsText())
            awards.AddExpirable(*id);
}

void ReadTrustFunds(const Base::Dictionary& awardsObj, Util::EvaluatorVariables* context, AwardData& awards) {
    const Base::ListPtr elements = Dict::GetList(awardsObj, "tf");
    if (!elements)
        return;
    for (const Base::Variant& element : *elements) {
        const Base::DictionaryPtr fund = element.AsDictionary();
        if (!fund)
            continue;
        // A fund without typ is taken as bas. Without amt the total is 0, which makes AddTrustFund
        // raise, while a missing pay becomes 1.
        if (const std::optional<CurrencyType> type = CurrencyNamed(Dict::Get(*fund, "typ", "bas")))
            awards.AddTrustFund(*type, Amount(*fund, "amt", 0, context), Amount(*fund, "pay", 1, context));
    }
}

}  // namespace

AwardDataParser& AwardDataParser::Instance() {
    return *Base::Services::Get<ParserInForce>().Parser;
}

// Null brings back the stock parser. The old parser is destroyed here, so a reference taken from
// Instance earlier must not be used afterwards.
void AwardDataParser::SetInstance(std::unique_ptr<AwardDataParser> parser) {
    Base::Services::Get<ParserInForce>().Parser = parser ? std::move(parser) : std::make_unique<AwardDataParser>();
}

std::optional<AwardData> AwardDataParser::ConstructFromDictionary(const Base::Dictionary* awardsObj,
                                                                  Util::EvaluatorVariables* context) const {
    if (!awardsObj)
        return std::nullopt;
    AwardData awards;
    for (const CurrencyType type : CurrencyTypes) {
        int amount = Amount(*awardsObj, NameOf(type), 0, context);
        // The abbreviation is read only if the full name gives 0. With 10 under the name and 25
        // under the abbreviation the result is 10; with the name missing it is 25.
        if (amount == 0)
            amount = Amount(*awardsObj, CurrencyTypeExtensions::GetConfiguration(type).Abbreviation, 0, context);
        awards.AddCurrency(type, amount);
    }
    ReadInventory(*awardsObj, context, awards);
    ReadExpirables(*awardsObj, awards);
    ReadTrustFunds(*awardsObj, context, awards);
    if (const Base::Variant* real = awardsObj->Find("real"))
        if (const Base::DictionaryPtr prize = real->AsDictionary())
            awards.AddRealItem(Dict::Get<std::string>(*prize, "id"), Dict::Get<std::string>(*prize, "name"),
                               Dict::Get<std::string>(*prize, "verificationCode"));
    return awards;
}

}  // namespace Zarel::Saving
