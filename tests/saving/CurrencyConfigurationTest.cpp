/*
 * Checks how each currency's settings are read from the static configuration, and how amounts are
 * turned into text and prices into amounts. Each test builds its own world and installs its
 * configuration before the first lookup, because a currency's settings are read once and then
 * kept. Later steps go through those kept settings: ToString uses the format, and ParseCurrency
 * uses the symbols to choose a currency and evaluates what follows as a formula.
 */
#include "saving/economy/CurrencyConfiguration.h"
#include "base/Errors.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace Zarel::Saving {
namespace {

using CurrencyTypeExtensions::GetConfiguration;
using testing::ElementsAre;

TEST(CurrencyConfigurationTest, HasDefaultsWithoutAStaticConfiguration) {
    Testing::World world;
    const CurrencyConfiguration& basic = GetConfiguration(CurrencyType::Basic);
    const CurrencyConfiguration& premium = GetConfiguration(CurrencyType::Premium);
    EXPECT_EQ(basic.InitialValue, 0);
    EXPECT_EQ(basic.DisplayName, "");
    EXPECT_EQ(basic.Abbreviation, "Basic");
    EXPECT_EQ(premium.Abbreviation, "Premium");
    EXPECT_EQ(basic.SortOrder, 2);
    EXPECT_EQ(premium.SortOrder, 1);
    EXPECT_TRUE(premium.IsPrimaryOndrelCurrency && !premium.IsSecondaryOndrelCurrency);
    EXPECT_TRUE(!basic.IsPrimaryOndrelCurrency && basic.IsSecondaryOndrelCurrency);
    EXPECT_TRUE(basic.ConfigSymbols.empty());
    EXPECT_EQ(basic.SourceEvents, std::nullopt);
    EXPECT_EQ(basic.SpentEvent, std::nullopt);
    // Without a configured format an amount has no text at all, not even its digits.
    EXPECT_EQ(CurrencyTypeExtensions::ToString(CurrencyType::Basic, 12345, false), "");
    // No symbols are configured, so no price can match a currency.
    EXPECT_FALSE(CurrencyConfiguration::ParseCurrency("$5"));
    EXPECT_THROW(GetConfiguration(static_cast<CurrencyType>(2)), Base::RangeError);
}

TEST(CurrencyConfigurationTest, ReadsItsSectionOnce) {
    Testing::World world;
    // Mixes in values of unexpected kinds: both currency roles at once, a null and a number among
    // the events, a limit that is not an object, and an initial value far beyond an int.
    Testing::UseStaticConfig(R"({"Currency": {
        "Basic": {"InitialValue": 250, "Tapjoy": true, "PrimaryCurrency": true, "SecondaryCurrency": true,
                  "ConfigSymbols": "c:,coins:", "SourceEvents": ["bought", null, 3], "SpentEvent": "spent",
                  "DisplayName": "Coins", "FormatString": "{0} coins", "Abbreviation": "C", "SortOrder": 9,
                  "EventCoalescingLimits": {"game": {"minChange": 50}, "odd": 4, "plain": {}}},
        "Premium": {"InitialValue": 1e20, "ConfigSymbols": ["g:"]}}})");
    const CurrencyConfiguration& basic = GetConfiguration(CurrencyType::Basic);
    EXPECT_EQ(basic.InitialValue, 250);
    EXPECT_TRUE(basic.Tapjoy);
    EXPECT_TRUE(basic.IsPrimaryOndrelCurrency);
    // When the section claims both roles, primary wins.
    EXPECT_FALSE(basic.IsSecondaryOndrelCurrency);
    // Symbols may be one string separated by commas, as here, or a list, as for Premium below.
    EXPECT_THAT(basic.ConfigSymbols, ElementsAre("c:", "coins:"));
    EXPECT_THAT(basic.SourceEvents.value(), ElementsAre("bought", "null", "3"));
    EXPECT_EQ(basic.SpentEvent, "spent");
    EXPECT_EQ(basic.Abbreviation, "C");
    EXPECT_EQ(basic.SortOrder, 9);
    // "odd" is dropped because 4 is not an object, while "plain" is kept with 0 because it gives
    // no minChange.
    EXPECT_EQ(basic.EventCoalescingLimit, (Base::OrderedMap<std::string, int>{{"game", 50}, {"plain", 0}}));
    EXPECT_EQ(CurrencyTypeExtensions::ToString(CurrencyType::Basic, 1234, false), "1,234 coins");

    const CurrencyConfiguration& premium = GetConfiguration(CurrencyType::Premium);
    // 1e20 does not fit an int and is read as 0, not as the largest int.
    EXPECT_EQ(premium.InitialValue, 0);
    // Premium's section names no role, so it keeps its default and both currencies are primary
    // here.
    EXPECT_TRUE(premium.IsPrimaryOndrelCurrency);
    EXPECT_THAT(premium.ConfigSymbols, ElementsAre("g:"));

    Testing::UseStaticConfig("{}");
    // A new configuration neither rebuilds nor moves the settings, so references taken earlier
    // stay valid.
    EXPECT_EQ(&GetConfiguration(CurrencyType::Basic), &basic);
}

TEST(CurrencyConfigurationTest, ShortensLargeAmounts) {
    Testing::World world;
    Testing::UseStaticConfig(R"({"Currency": {"Premium": {"FormatString": "{0}"}}})");
    // Shortening starts at 10,000 and keeps three significant digits, so 12345 becomes 12.3K. The
    // unit is chosen before rounding, which is why 999999 gives 1,000K and not 1M. Negative
    // amounts keep all their digits.
    const std::pair<float, std::string_view> cases[] = {
        {9999, "9,999"},    {10000, "10K"},      {12345, "12.3K"}, {999999, "1,000K"}, {1000000, "1M"},
        {1234567, "1.23M"}, {12345678, "12.3M"}, {2.5e9F, "2.5B"}, {1.5e10F, "15B"},   {-20000, "-20,000"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(CurrencyTypeExtensions::ToString(CurrencyType::Premium, amount, true), text) << amount;
    EXPECT_EQ(CurrencyTypeExtensions::ToString(CurrencyType::Premium, 12345, false), "12,345");
}

TEST(CurrencyConfigurationTest, ReadsPricesInTheFirstCurrencyWhoseSymbolFits) {
    Testing::World world;
    // Basic's "g" is also the start of Premium's "gem:", so the order in which currencies are
    // tried decides who gets a price such as gem:3.
    Testing::UseStaticConfig(
        R"({"Currency": {"Basic": {"ConfigSymbols": "g"}, "Premium": {"ConfigSymbols": "gem:,$"}}})");
    struct Case {
        std::string_view Text;
        CurrencyType Type;
        int Amount;
        bool Constant;
    };
    // Results are cut towards zero, so -7.9 gives -7, and held within an int: a million times a
    // million gives the largest int, and -1/0, minus infinity, the smallest. An empty formula
    // counts as 0. The unknown x reads as 0, but makes the price no longer constant.
    const Case cases[] = {
        {"g5*2", CurrencyType::Basic, 10, true},
        {"g)(", CurrencyType::Basic, 0, true},
        {"g7.9", CurrencyType::Basic, 7, true},
        {"g-7.9", CurrencyType::Basic, -7, true},
        {"g1000000 * 1000000", CurrencyType::Basic, std::numeric_limits<int>::max(), true},
        {"g-1/0", CurrencyType::Basic, std::numeric_limits<int>::min(), true},
        {"g", CurrencyType::Basic, 0, true},
        {"$4 + x", CurrencyType::Premium, 4, false},
    };
    for (const Case& price : cases) {
        const auto parsed = CurrencyConfiguration::ParseCurrency(price.Text);
        ASSERT_TRUE(parsed) << price.Text;
        EXPECT_EQ(parsed->Type, price.Type) << price.Text;
        EXPECT_EQ(parsed->Amount(), price.Amount) << price.Text;
        EXPECT_EQ(parsed->IsConstant(), price.Constant) << price.Text;
    }
    // AmountFunc gives the raw result, which is not a number for this broken formula; Amount turns
    // it into the 0 expected above.
    EXPECT_TRUE(std::isnan(CurrencyConfiguration::ParseCurrency("g)(")->AmountFunc()));
    // Basic is tried first.
    EXPECT_EQ(CurrencyConfiguration::ParseCurrency("gem:3")->Type, CurrencyType::Basic);
    // A bare number names no currency and is refused.
    EXPECT_FALSE(CurrencyConfiguration::ParseCurrency("5"));
}

}  // namespace
}  // namespace Zarel::Saving
