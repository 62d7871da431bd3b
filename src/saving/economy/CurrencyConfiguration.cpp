/*
 * Reads a currency's section of the static configuration when it is first asked for and keeps the
 * result in a shared map, so that later calls get the same object. Prices and display texts build
 * on it: ParseCurrency matches the configured symbols and turns the rest of the text into a
 * formula, while ToString puts a full or shortened number into the currency's format string.
 */
#include "saving/economy/CurrencyConfiguration.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "base/text/Format.h"
#include "config/StaticConfigurationFile.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "script/ExpressionParser.h"

#include <map>
#include <mutex>

namespace Zarel::Saving {
namespace {

namespace Dict = Util::DictionaryExtensions;

// A missing list gives no texts. An empty element becomes "null" instead of being dropped, so that
// later ones keep their index; SourceEvents is indexed by CurrencySourceType.
std::vector<std::string> Texts(const Base::ListPtr& list) {
    std::vector<std::string> texts;
    if (list)
        for (const Base::Variant& element : *list)
            texts.push_back(element.IsNone() ? "null" : element.ToString());
    return texts;
}

Base::OrderedMap<std::string, int> CoalescingLimits(const Base::Dictionary& section) {
    Base::OrderedMap<std::string, int> limits;
    const Base::DictionaryPtr sources = Dict::GetChildDictionary(section, "EventCoalescingLimits");
    // Entries that are no dictionary are skipped, and one without "minChange" gets 0, which holds
    // nothing back.
    for (const auto& [source, settings] : *sources)
        if (const Base::DictionaryPtr limit = settings.AsDictionary())
            limits.Set(source, Dict::Get<int>(limit, "minChange", 0));
    return limits;
}

struct Configurations {
    std::mutex Mutex;
    std::map<CurrencyType, CurrencyConfiguration> ByType;
};

/// ".5", "1.0" and "1.20" lose what adds nothing; "1,000" keeps its zeros.
std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    // "1.00" has become "1." by now, so the point goes too.
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

// 12,345 gives "12.3K" and 1,234,567 gives "1.23M". Rounding does not move an amount up a scale:
// 999,999 gives "1,000K".
std::string ShortAmount(float amount) {
    struct Scale {
        float From;
        float Divisor;
        const char* Suffix;
    };
    // Ordered from the largest down, because the first row that the amount reaches is used.
    // Thousands are divided by 1,000 but start at 10,000, so 9,999 stays in full.
    constexpr Scale Scales[] = {{1e9F, 1e9F, "B"}, {1e6F, 1e6F, "M"}, {1e4F, 1e3F, "K"}};
    for (const Scale& scale : Scales) {
        if (amount < scale.From)
            continue;
        const float scaled = amount / scale.Divisor;
        const char* format = scale.Suffix[0] == 'K' || scaled >= 10 ? "N1" : "N2";
        return WithoutTrailingZeros(Base::FormatNumber(scaled, format)) + scale.Suffix;
    }
    return Base::FormatNumber(amount, "N0");
}

}  // namespace

int ParsedCurrency::Amount() const {
    return AmountFunc ? Base::TruncateSaturating<int>(AmountFunc()) : 0;
}

std::optional<ParsedCurrency> CurrencyConfiguration::ParseCurrency(std::string_view input) {
    // The first symbol that fits wins, by currency type and then in configured order. A symbol
    // that begins another one must therefore be listed after it, or the longer one is not reached.
    // If "G" is a symbol, "G5*2" leaves the formula "5*2", which is parsed here but not evaluated.
    for (const CurrencyType type : CurrencyTypes)
        for (const std::string& symbol : CurrencyTypeExtensions::GetConfiguration(type).ConfigSymbols)
            if (input.starts_with(symbol))
                return ParsedCurrency{type, Util::ExpressionParser::ParseInfixToSecureFunction<double>(
                                                input.substr(symbol.size()), false)};
    return std::nullopt;
}

// Without keys of their own, Premium is primary and Basic secondary. A currency marked as both is
// primary only; that test reads IsPrimaryOndrelCurrency, which must stay declared before
// IsSecondaryOndrelCurrency to be set in time.
CurrencyConfiguration::CurrencyConfiguration(CurrencyType type, const Base::Dictionary& section)
    : Type(type), InitialValue(Dict::Get<int>(section, "InitialValue", 0)),
      Tapjoy(Dict::Get<bool>(section, "Tapjoy", false)),
      SpentEvent(Dict::TryGetValue<std::string>(section, "SpentEvent")),
      ConfigSymbols(Texts(Dict::GetList(section, "ConfigSymbols", ','))),
      DisplayName(Dict::Get<std::string>(section, "DisplayName")),
      FormatString(Dict::Get<std::string>(section, "FormatString")),
      Abbreviation(Dict::Get(section, "Abbreviation", std::string(NameOf(type)))),
      IsPrimaryOndrelCurrency(Dict::Get<bool>(section, "PrimaryCurrency", type == CurrencyType::Premium)),
      IsSecondaryOndrelCurrency(!IsPrimaryOndrelCurrency &&
                                Dict::Get<bool>(section, "SecondaryCurrency", type == CurrencyType::Basic)),
      SortOrder(Dict::Get<int>(section, "SortOrder",
                               type == CurrencyType::Premium ? 1
                               : type == CurrencyType::Basic ? 2
                                                             : static_cast<int>(type))),
      EventCoalescingLimit(CoalescingLimits(section)) {
    // Stays without a value when the key is missing, which is distinct from a list that is present
    // but empty.
    if (section.Contains("SourceEvents"))
        SourceEvents = Texts(Dict::GetList(section, "SourceEvents"));
}

namespace CurrencyTypeExtensions {

const CurrencyConfiguration& GetConfiguration(CurrencyType type) {
    // Must come before the lookup: NameOf answers "Premium" for any number other than Basic, so an
    // undefined one would read that section.
    if (!IsDefined(type))
        throw Base::RangeError(Base::Format("{0} is no currency type", static_cast<int>(type)));
    auto& configurations = Base::Services::Get<Configurations>();
    // Held while the section is read, so two threads cannot both build the entry. The
    // CurrencyConfiguration constructor must not call GetConfiguration, since this mutex cannot be
    // locked twice by one thread.
    const std::scoped_lock lock(configurations.Mutex);
    if (const auto found = configurations.ByType.find(type); found != configurations.ByType.end())
        return found->second;
    const Base::DictionaryPtr section =
        Dict::GetChildDictionary(Config::StaticConfigurationFile::StaticConfig(), {"Currency", NameOf(type)});
    // A map never moves its entries, so the reference stays good while others are added.
    return configurations.ByType.try_emplace(type, type, *section).first->second;
}

std::string ToString(CurrencyType type, float amount, bool shortStr) {
    // Negative amounts fail the threshold and are written in full, even when a short text is asked
    // for.
    const std::string text = shortStr && amount >= 10000 ? ShortAmount(amount) : Base::FormatNumber(amount, "N0");
    return Base::Format(GetConfiguration(type).FormatString, text);
}

}  // namespace CurrencyTypeExtensions
}  // namespace Zarel::Saving
