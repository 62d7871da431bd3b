/*
 * Checks award bundles and the ledger of transactions that feeds a game's balances. A bundle is
 * parsed from JSON, built by calls or read from a record; Grant wraps it in a transaction of one
 * game, and the ledger adds it to the sums from which currencies, items and timed items are read.
 * The fixture makes its game current and collects the economy reports as text. Expected numbers
 * start from what the sample game holds: 100 Basic, no Premium and 3 of the item hint. The last
 * test carries a game through records and restarts instead of keeping it in memory.
 */
#include "config/ConfigurationFile.h"
#include "config/items/ExpirableItemDatabase.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/plist/PropertyList.h"
#include "saving/awards/AwardDataParser.h"
#include "saving/economy/EconomyReports.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/ReflectionSerializer.h"
#include "script/EvaluatorVariables.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

namespace Zarel::Saving {
namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Base::TimeSpan;
using testing::ElementsAre;
using Testing::ErrorOf;
using Testing::SampleSaveGame;

// The local dict keeps the dictionary alive for the length of the call, since the parser gets only
// a raw pointer. The context supplies the variables that formulas in the JSON may name.
std::optional<AwardData> Parse(std::string_view json, Util::EvaluatorVariables* context = nullptr) {
    const Base::DictionaryPtr dict = Testing::DictionaryOf(json);
    return AwardDataParser::Instance().ConstructFromDictionary(dict.get(), context);
}

// Writes each entry as key=amount in the bundle's own order, so that one comparison checks
// combining, amounts and order together. A trust fund's key also carries its currency and daily
// limit, as in Award.TrustFund.Premium.3=10.
std::vector<std::string> Keys(const AwardData& awards) {
    std::vector<std::string> keys;
    for (const AwardEntryPtr& entry : awards)
        keys.push_back(entry->Key + "=" + std::to_string(entry->Amount));
    return keys;
}

// The transaction is bound to the game given here, so a test passes the game whose ledger will
// receive it. The ledger knows duplicates by the identifier. The fixed default date keeps tests
// that do not care about time independent of the clock.
TransactionPtr Grant(ISaveGameBase& game, std::string id, const AwardData& awards,
                     DateTime date = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {
    auto transaction = std::make_shared<TransactionData>(game, std::move(id), date);
    transaction->SetContents(awards);
    return transaction;
}

class LedgerTest : public testing::Test {
protected:
    // The callbacks write "type source kind amount" into Gains, for example "Basic trust fund 1
    // 30". They are in place before the game becomes current, so a report made during that step
    // would be seen too.
    LedgerTest() {
        EconomyReports::Instance().CurrencyGained = [this](CurrencyType type, std::string_view source,
                                                           CurrencySourceType kind, int amount) {
            Gains.push_back(std::string(NameOf(type)) + " " + std::string(source) + " " +
                            std::to_string(static_cast<int>(kind)) + " " + std::to_string(amount));
        };
        EconomyReports::Instance().PromoCodeRedeemed = [this](std::string_view code, std::string_view source) {
            Gains.push_back("redeemed " + std::string(code) + " " + std::string(source));
        };
        game.BecomeCurrentGameBase();
    }
    // This body runs before the members are destroyed, so the game resigns while the world and the
    // configuration it was built in still exist.
    ~LedgerTest() override { game.ResignCurrentGameBase(); }

    // The order of these members is part of the set-up: the world comes first, then the
    // configuration, then the game, and they go in reverse. The ledger is a reference into the
    // game and must stay declared after it.
    Testing::World world{&Testing::RegisterSampleGame};
    std::shared_ptr<Config::ConfigurationFile> file = Testing::UseSampleConfiguration();
    SampleSaveGame game;
    MergedTransactionDataBase& ledger = game.Transactions();
    // Currency reports and code redemptions share one list, so a test can also check the order
    // between them.
    std::vector<std::string> Gains;
};

TEST_F(LedgerTest, ReadsAwardDictionariesWithNumbersFormulasAndAbbreviations) {
    Util::EvaluatorVariables context;
    context.SetVariable("Level", 4);
    // With Level 4 the formula gives 4 * 25 = 100. A zero under Premium leaves the abbreviation
    // prm in force, and its 5.5 becomes 6; the -3 further down does not, so the prm of 5 beside it
    // is not used. The list "a,b,a" counts a twice. The number among the expirables, the fund
    // without a currency and the unknown key "other" add nothing.
    const auto awards = Parse(R"({"Basic": "Level * 25", "Premium": 0, "prm": 5.5, "inv": "a,b,a",
        "exp": ["boost", 3], "tf": {"amt": 10, "pay": 3},
        "real": {"id": "mug", "name": "Mug", "verificationCode": "V1"}, "other": 1})",
                              &context);
    EXPECT_THAT(Keys(*awards),
                ElementsAre("Award.Currency.Basic=100", "Award.Currency.Premium=6", "Award.Inventory.a=2",
                            "Award.Inventory.b=1", "Award.Expirable.boost=1", "Award.RealPrize.Mug=1"));

    // A trust fund names its currency by name or abbreviation; "bas" is no currency here.
    EXPECT_THAT(Keys(*Parse(R"({"tf": [{"typ": "prm", "amt": 10, "pay": 3}, {"typ": "Basic", "amt": 5}]})")),
                ElementsAre("Award.TrustFund.Premium.3=10", "Award.TrustFund.Basic.1=5"));
    // A text that is no formula gives nothing rather than the default; so does a currency amount below 1.
    EXPECT_THAT(Keys(*Parse(R"({"Basic": "3 *", "Premium": -3, "prm": 5, "inv": [{"id": "x", "amt": "?"}, 7]})")),
                ElementsAre());
    // No dictionary gives no bundle at all, whereas a dictionary without usable entries, as just
    // above, gives an empty one.
    EXPECT_EQ(AwardDataParser::Instance().ConstructFromDictionary(nullptr, nullptr), std::nullopt);
}

TEST_F(LedgerTest, RefusesAmountsThatDoNotFitAndTrustFundsThatCannotPay) {
    // An amount has to fit an int, at most 2147483647, and a formula is judged by its result:
    // 2147483647 * 2 is refused though both operands fit. The range is judged before the rule that
    // drops small amounts, so -3e9 throws where -3 merely gives nothing.
    for (const char* json : {R"({"Basic": 1e10})", R"({"Basic": 3000000000})", R"({"inv": [{"id": "x", "amt": -3e9}]})",
                             R"({"Basic": "1 / 0"})", R"({"Basic": "2147483647 * 2"})"})
        EXPECT_THROW(Parse(json), Base::RangeError) << json;
    // A fund that names a currency but has no amount is an error, unlike a fund without a
    // currency, which is passed over.
    EXPECT_EQ(ErrorOf<Base::ArgumentError>([] { Parse(R"({"tf": {"typ": "Basic", "pay": 3}})"); }),
              "Trust fund must have a positive total");
    // The limit is evaluated from text as other numbers are. A limit that is given as 0 is
    // refused, while a missing one falls back to 1.
    EXPECT_EQ(ErrorOf<Base::ArgumentError>([] { Parse(R"({"tf": {"typ": "Basic", "amt": 9, "pay": "0"}})"); }),
              "Trust fund must have a positive per day withdrawal limit");
    // The cast makes a value that no enumerator has, so the constructor has to check the range
    // itself.
    EXPECT_EQ(ErrorOf<Base::ArgumentError>([] { AwardEntryCurrency(CurrencyType(7), 1); }), "Invalid award type 7");
    EXPECT_EQ(ErrorOf<Base::ArgumentError>([] { AwardEntryInventory("x", 0); }),
              "Amount for award must be at least 1, but was 0");
}

TEST_F(LedgerTest, CombinesEntriesOfOneKeyAndWritesTheDictionaryItReads) {
    AwardData awards;
    // Entries are combined by key, and the first one keeps its place. Basic becomes 5 + 7 = 12.
    // Funds combine only if currency and daily limit both agree: 10 and 5 at a limit of 2 make 15,
    // while the 4 at a limit of 1 stays apart. Of the real items only the first remains, with its
    // own code.
    awards.AddCurrency(CurrencyType::Basic, 5)
        .AddCurrency(CurrencyType::Basic, 7)
        .AddCurrency(CurrencyType::Premium, 1);
    awards.AddInventory("a", 1).AddInventory("a", 2).AddInventory("b", 1);
    awards.AddTrustFund(CurrencyType::Basic, 10, 2).AddTrustFund(CurrencyType::Basic, 5, 2);
    awards.AddTrustFund(CurrencyType::Premium, 9, 3).AddTrustFund(CurrencyType::Basic, 4, 1);
    awards.AddRealItem("mug", "Mug", "V1").AddRealItem("cup", "Mug", "V2").AddRealItem("", "Cup", "V3");
    EXPECT_THAT(Keys(awards),
                ElementsAre("Award.Currency.Basic=12", "Award.Currency.Premium=1", "Award.Inventory.a=3",
                            "Award.Inventory.b=1", "Award.TrustFund.Basic.2=15", "Award.TrustFund.Premium.3=9",
                            "Award.TrustFund.Basic.1=4", "Award.RealPrize.Mug=1"));
    EXPECT_EQ(awards.GetRealItem()->VerificationCode, "V1");
    // The text uses the short forms that the parser reads: prm for Premium, a bare identifier for
    // a single item, and an object once the amount is larger than 1.
    EXPECT_EQ(awards.ToString(),
              R"({"Basic":12,"prm":1,"inv":[{"id":"a","amt":3},"b"],)"
              R"("tf":[{"typ":"Basic","amt":15,"pay":2},{"typ":"prm","amt":9,"pay":3},)"
              R"({"typ":"Basic","amt":4,"pay":1}],"real":{"id":"mug","name":"Mug","verificationCode":"V1"}})");
    // The way back is compared by keys and amounts, which shows that the short forms lose neither.
    EXPECT_EQ(Keys(*Parse(awards.ToString())), Keys(awards));

    AwardData twice;
    // AddRange appends entries as they are and does not combine them, so the 8 entries become 16.
    // Remove then takes out one match only and leaves 15, though an equal entry is there twice.
    twice.AddRange(awards.Entries).AddRange(awards.Entries);
    EXPECT_EQ(twice.Count(), 2 * awards.Count());
    EXPECT_TRUE(twice.Remove(*awards.Entries[0]));
    EXPECT_EQ(twice.Count(), 2 * awards.Count() - 1);
}

TEST_F(LedgerTest, DescribesEntriesInTheirOrder) {
    AwardData awards;
    // The flag decides whether an empty bundle says "Nothing" or gives an empty text.
    EXPECT_EQ(awards.GetDisplayString(true), "Nothing");
    EXPECT_EQ(awards.GetDisplayString(false), "");
    awards.AddInventory("hint", 2);
    EXPECT_EQ(awards.GetDisplayString(true), "Hint x2");
    // Neither nameless nor ghost appears in the text, and they leave no stray separator behind.
    // Two remaining parts are joined by "and" without a comma; three or more get commas and a
    // final "and".
    awards.AddCurrency(CurrencyType::Basic, 1500).AddInventory("nameless", 1).AddInventory("ghost", 1);
    EXPECT_EQ(awards.GetDisplayString(true), "1,500 coins and Hint x2");
    // The display does not follow the order of adding: the real prize leads, then come timed
    // items, trust funds, Premium, Basic and inventory. The fund shows 100 at 30 a day as 3 days.
    awards.AddTrustFund(CurrencyType::Premium, 100, 30).AddExpirable("boost").AddCurrency(CurrencyType::Premium, 3);
    awards.AddRealItem("mug", "Mug", "V1");
    EXPECT_EQ(awards.GetDisplayString(true), "Mug, Boost, 100 gems over 3 days, 3 gems, 1,500 coins, and Hint x2");
    EXPECT_EQ(awards.GetList(" / ", true), "Mug / Boost / 100 gems over 3 days / 3 gems / 1,500 coins / Hint x2");

    Util::EvaluatorVariables context;
    // Amounts go in under the entry's key, so scripts can read what a bundle gives. The real prize
    // is found under the plain name Award.RealPrize, without the name of the item.
    awards.AddToContext(context);
    EXPECT_EQ(context.GetValue("Award.Currency.Basic"), 1500);
    EXPECT_EQ(context.GetValue("Award.Inventory.hint"), 2);
    EXPECT_EQ(context.GetValue("Award.Expirable.boost"), 1);
    EXPECT_EQ(context.GetValue("Award.RealPrize"), 1);
}

TEST_F(LedgerTest, ShowsDurationsWithTwoDigitMinutesAndSeconds) {
    // Whole units get a word: 300 seconds are "5 min" and 7200 are "2 hr". Otherwise two parts are
    // shown, minutes and seconds below an hour (65 is 1:05), hours and minutes above it (7500 is
    // 2:05). An identifier that is not defined gives an empty text.
    Testing::UseConfiguration(R"({"values": {}, "expirables": [
        {"type": "duration", "id": "a", "duration": 45}, {"type": "duration", "id": "b", "duration": 300},
        {"type": "duration", "id": "c", "duration": 65}, {"type": "duration", "id": "d", "duration": 7200},
        {"type": "duration", "id": "e", "duration": 7500}, {"type": "duration", "id": "f", "duration": 36000}]})");
    std::vector<std::string> texts;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "none"})
        texts.push_back(AwardEntryExpirable(id).QuantityDisplay());
    EXPECT_THAT(texts, ElementsAre("45 sec", "5 min", "1:05", "2 hr", "2:05", "10 hr", ""));
    EXPECT_EQ(AwardEntryInventory("hint", 4).QuantityDisplay(), "4");
}

TEST_F(LedgerTest, ABundleIsValidOnlyWhileEachCurrencyIsBelowItsMaximum) {
    // The balance of 100 equals the maximum, which already makes a bundle with Basic invalid.
    Testing::UseSampleConfiguration(R"({"Currency": {"Basic": {"Max": 100}}})");
    AwardData awards;
    EXPECT_TRUE(awards.IsValid(game));
    awards.AddInventory("hint", 1).AddCurrency(CurrencyType::Basic, 5);
    EXPECT_FALSE(awards.IsValid(game));
    EXPECT_FALSE(awards.ApplyAwards(game, "gift"));
    // A refused bundle is not applied in part: the hint, which comes before the coins, was not
    // granted either.
    EXPECT_EQ(game.Inventory()["hint"], 3);
    // One coin less is enough, because the balance before the grant is tested and not the sum.
    // From 99 the bundle goes through in full and ends at 104, above the maximum.
    game.Currency().Basic().Spend(1, "");
    EXPECT_TRUE(awards.ApplyAwards(game, "gift"));
    EXPECT_EQ(game.Inventory()["hint"], 4);
    EXPECT_EQ(game.Currency().Basic().Balance(), 104);
}

TEST_F(LedgerTest, TellsTheKindsOfSavedEntriesApartAndRefusesWhatTheConstructorsWould) {
    const auto read = [](std::string_view json) {
        return ReflectionDeserializer::DeserializeFromJSON<AwardData>(json);
    };
    // Saved entries carry no kind, so it is told from the fields that are present. The first entry
    // also has an ItemID, and still it must be read as a trust fund: the fund's fields have to be
    // tried before the inventory's.
    const auto awards = read(R"({"Entries": [{"Key": "k", "Amount": 4, "ItemID": "a", "Withdrawn": 1,
        "Currency": 1, "AmountPerDay": 2, "LastDateWithdrawn": "2026-01-01T00:00:00Z"}, {"Key": "e", "Amount": 1,
        "ExpirableItemID": "boost"}, {"Key": "r", "Amount": 1, "ID": "m", "Name": "Mug", "VerificationCode": "V"},
        {"Key": "c", "Amount": 2, "Type": 1}, {"Key": "i", "Amount": 2, "ItemID": "hint"}]})");
    ASSERT_EQ(awards->Count(), 5);
    EXPECT_EQ(dynamic_cast<AwardEntryTrustFund&>((*awards)[0]).Withdrawn, 1);
    EXPECT_NE(dynamic_cast<AwardEntryExpirable*>(&(*awards)[1]), nullptr);
    EXPECT_NE(dynamic_cast<AwardEntryRealItem*>(&(*awards)[2]), nullptr);
    EXPECT_EQ(dynamic_cast<AwardEntryCurrency&>((*awards)[3]).Type, CurrencyType::Premium);
    EXPECT_EQ(dynamic_cast<AwardEntryInventory&>((*awards)[4]).ItemID, "hint");
    EXPECT_TRUE(awards->Validate());
    // Writing, reading and writing again must give the same text, so no field is lost for any of
    // the five kinds.
    EXPECT_EQ(ReflectionSerializer::SerializeToJSON(*read(ReflectionSerializer::SerializeToJSON(*awards))),
              ReflectionSerializer::SerializeToJSON(*awards));

    // Reading does not throw for these; Validate is what turns them down. In order they hold an
    // unknown currency, an amount of 0, a daily limit of 0, and 5 withdrawn from a fund of only 4.
    for (const char* entry : {R"({"Key": "c", "Amount": 2, "Type": 7})", R"({"Key": "c", "Amount": 0, "Type": 1})",
                              R"({"Key": "t", "Amount": 4, "Currency": 0, "AmountPerDay": 0, "Withdrawn": 0,
              "LastDateWithdrawn": "2026-01-01T00:00:00Z"})",
                              R"({"Key": "t", "Amount": 4, "Currency": 0, "AmountPerDay": 1, "Withdrawn": 5,
              "LastDateWithdrawn": "2026-01-01T00:00:00Z"})"}) {
        EXPECT_FALSE(read(R"({"Entries": [)" + std::string(entry) + "]}")->Validate()) << entry;
    }
}

/// A bundle as a record holds it, with these entries.
std::shared_ptr<AwardData> BundleOf(std::string_view entries) {
    // Goes through the deserializer and not through the Add methods, so a bundle can hold entries
    // that those methods would not make.
    return ReflectionDeserializer::DeserializeFromJSON<AwardData>(R"({"Entries": [)" + std::string(entries) + "]}");
}

TEST_F(LedgerTest, AnEntryOfNoKnownKindSpoilsItsBundleAndIsPassedOverElsewhere) {
    // Has a key and an amount but none of the fields that tell a kind.
    const std::string unknown = R"({"Key": "x", "Amount": 1})";
    const std::string coins = R"({"Key": "Award.Currency.Basic", "Amount": 5, "Type": 0})";
    const std::string hint = R"({"Key": "Award.Inventory.hint", "Amount": 1, "ItemID": "hint"})";
    struct Case {
        std::string Entries;
        bool Valid;
        const char* Dictionary;
        const char* Display;
    };
    // The second case puts the unknown entry between two good ones, so a loop that stopped at it
    // would lose the hint.
    const std::vector<Case> cases{
        {unknown, false, "{}", "Nothing"},
        {coins + "," + unknown + "," + hint, false, R"({"Basic":5,"inv":["hint"]})", "5 coins and Hint x1"},
        {coins + "," + hint, true, R"({"Basic":5,"inv":["hint"]})", "5 coins and Hint x1"},
    };
    for (const Case& bundle : cases) {
        SCOPED_TRACE(bundle.Entries);
        const std::shared_ptr<AwardData> awards = BundleOf(bundle.Entries);
        // All cases share one game, and a valid bundle raises its count, so the count is read
        // afresh before each.
        const int hints = game.Inventory()["hint"];
        EXPECT_EQ(awards->IsValid(game), bundle.Valid);
        EXPECT_EQ(awards->ApplyAwards(game, "gift"), bundle.Valid);
        EXPECT_EQ(game.Inventory()["hint"], hints + (bundle.Valid ? 1 : 0));
        EXPECT_EQ(awards->ToString(), bundle.Dictionary);
        EXPECT_EQ(awards->GetDisplayString(true), bundle.Display);
        Util::EvaluatorVariables context;
        awards->AddToContext(context);
        // A bundle without Basic leaves the variable unset, and an unset variable reads as 0.
        EXPECT_EQ(context.GetValue("Award.Currency.Basic"), awards->GetCurrency(CurrencyType::Basic) ? 5 : 0);
        const int held = awards->GetInventory("hint") ? 1 : 0;
        // The search for an entry to combine with has to get past the unknown one. With one hint
        // held the result is 1 + 2 = 3, otherwise a new entry of 2.
        awards->AddInventory("hint", 2);
        EXPECT_EQ(awards->GetInventory("hint")->Amount, held + 2);
        EXPECT_TRUE(awards->Contains(AwardEntryInventory("hint", 1)));
    }
    // The unknown entry still takes up its index, and asking for it throws because there is no
    // object to refer to.
    EXPECT_THROW((*BundleOf(unknown))[0], Base::NullError);
}

TEST_F(LedgerTest, ATrustFundThatPaysNothingADayShowsItsTotalAlone) {
    struct Case {
        int PerDay;
        const char* Display;
    };
    // The number of days comes from dividing by the daily limit, so a limit of 0 or below has to
    // be caught before that. The row with 30 shows the normal form for comparison.
    for (const Case& row : {Case{30, "100 gems over 3 days"}, Case{0, "100 gems"}, Case{-5, "100 gems"}}) {
        SCOPED_TRACE(row.PerDay);
        AwardEntryTrustFund fund(CurrencyType::Premium, 100, 30);
        fund.AmountPerDay = row.PerDay;  // As a record may hold it, until the game is validated.
        EXPECT_EQ(fund.GetDisplayString(), row.Display);
    }
}

TEST_F(LedgerTest, RecordsATransactionOnceAndReportsItsSourceBeforeDroppingIt) {
    auto sold = Grant(game, "order-1", AwardData().AddCurrency(CurrencyType::Basic, 40));
    sold->Source = "web shop";
    ledger.AddTransaction(sold);
    // Both currencies are reported, even the one that did not grow. The source must still be there
    // at that moment, which is why it is dropped only afterwards.
    EXPECT_THAT(Gains, ElementsAre("Basic web shop 0 40", "Premium web shop 0 0"));
    EXPECT_EQ(sold->Source, std::nullopt);
    // This is a new object with the same identifier, so the match is by identifier and not by
    // pointer. The balance is 100 + 40, not 100 + 80.
    ledger.AddTransaction(Grant(game, "order-1", AwardData().AddCurrency(CurrencyType::Basic, 40)));
    EXPECT_EQ(game.Currency().Basic().Balance(), 140);

    // A fund that still has money to pay keeps its source.
    auto fund = Grant(game, "fund-1", AwardData().AddTrustFund(CurrencyType::Basic, 10, 5));
    fund->Source = "press";
    ledger.AddTransaction(fund);
    EXPECT_EQ(fund->Source, "press");

    // A code that waits to be claimed takes up its identifier.
    ledger.AddUnclaimedTransaction(Grant(game, "code", AwardData().AddCurrency(CurrencyType::Premium, 9)));
    ledger.AddTransaction(Grant(game, "code", AwardData().AddCurrency(CurrencyType::Premium, 9)));
    // The check works in both directions: an identifier already recorded cannot wait to be claimed
    // either. Only "code" is waiting, and what waits does not count towards the Premium balance.
    ledger.AddUnclaimedTransaction(Grant(game, "order-1", AwardData().AddCurrency(CurrencyType::Premium, 9)));
    EXPECT_EQ(ledger.GetUnclaimedTransactions().size(), 1u);
    EXPECT_EQ(game.Currency().Premium().Balance(), 0);
}

TEST_F(LedgerTest, ClaimingReportsTheGrowthAsAPromoCode) {
    auto waiting = Grant(game, "welcome", AwardData().AddCurrency(CurrencyType::Basic, 100));
    ledger.AddUnclaimedTransaction(waiting);
    // This transaction was never put among the waiting ones, so claiming it changes nothing.
    ledger.ClaimTransaction(*Grant(game, "other", AwardData()));
    EXPECT_EQ(ledger.Count(), 0);
    EXPECT_EQ(game.Currency().Basic().Balance(), 100);
    ledger.ClaimTransaction(*waiting);
    // Unlike a plain addition, a claim reports only the currency that grew. Without a source of
    // its own the transaction is reported as "promo code", and the redemption follows with its
    // identifier as the code.
    EXPECT_THAT(Gains, ElementsAre("Basic promo code 3 100", "redeemed welcome promo code"));
    EXPECT_EQ(game.Currency().Basic().Balance(), 200);
    EXPECT_TRUE(ledger.GetUnclaimedTransactions().empty());
}

TEST_F(LedgerTest, KeepsTheSumsOfItemsCurrenciesAndTheOfferWallApart) {
    // These items are named like a currency and like the offer wall's balance on purpose. If the
    // sums shared one table of names, the 5 items would turn up as 5 coins.
    ledger.AddTransaction(Grant(game, "a", AwardData().AddInventory("Basic", 5).AddInventory("TapjoyBalance", 3)));
    EXPECT_EQ(ledger.GetInventory("Basic"), 5);
    EXPECT_EQ(ledger.GetCurrency(CurrencyType::Basic), 0);
    EXPECT_EQ(ledger.GetTapjoyMergedCurrency(), 0);
    ledger.AddTransaction(Grant(game, "b", AwardData().AddCurrency(CurrencyType::Basic, 7).AddInventory("Basic", 1)));
    EXPECT_EQ(ledger.GetInventory("Basic"), 6);
    EXPECT_EQ(ledger.GetCurrency(CurrencyType::Basic), 7);
    EXPECT_EQ(ledger.GetInventory("TapjoyBalance"), 3);
    EXPECT_EQ(game.Currency().Basic().Balance(), 107);
}

TEST_F(LedgerTest, StacksTheGrantsOfATimedItem) {
    const Config::ExpirableItem& boost = *file->Expirables->Get("boost");
    const DateTime day(2026, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    // One grant of boost lasts a day. The second comes two hours later, while the first still
    // runs, and adds its day to the end: day 2, not day 1 and two hours. The third comes on day 7,
    // after the lapse, so it counts from its own date to day 8.
    ledger.AddTransaction(Grant(game, "a", AwardData().AddExpirable("boost"), day));
    EXPECT_EQ(ledger.GetExpirationDate(boost), day.AddDays(1));
    ledger.AddTransaction(Grant(game, "b", AwardData().AddExpirable("boost"), day + TimeSpan::FromHours(2)));
    EXPECT_EQ(ledger.GetExpirationDate(boost), day.AddDays(2));
    ledger.AddTransaction(Grant(game, "c", AwardData().AddExpirable("boost"), day.AddDays(7)));
    EXPECT_EQ(ledger.GetExpirationDate(boost), day.AddDays(8));

    // What a merge brings in counts, though the date had been read before.
    SampleSaveGame other;
    other.Transactions().AddTransaction(Grant(other, "d", AwardData().AddExpirable("boost"), day.AddDays(8)));
    game.Merge(other);
    EXPECT_EQ(ledger.GetExpirationDate(boost), day.AddDays(9));

    // Grants count in the order of their dates, not of the ledger: one of the first day that comes in last extends
    // the period that lapsed before day 7, not the one that runs now.
    SampleSaveGame late;
    late.Transactions().AddTransaction(Grant(late, "e", AwardData().AddExpirable("boost"), day.AddDays(1)));
    game.Merge(late);
    // By date the grants end on days 1, 2 and 3, then afresh on days 8 and 9. Added last instead,
    // the late grant would have pushed the end to day 10.
    EXPECT_EQ(ledger.GetExpirationDate(boost), day.AddDays(9));
}

TEST_F(LedgerTest, DatesAreHeldAsAPropertyListWouldHoldThem) {
    const DateTime exact = DateTime(2026, 5, 1, 10, 0, 0, DateTimeKind::Utc) + TimeSpan(1234567);
    const DateTime held = Util::PropertyList::NearestPListDateTime(exact);
    // Makes sure that the sample date really changes when rounded; otherwise the checks below
    // would pass without any rounding.
    ASSERT_NE(held, exact);
    EXPECT_EQ(Grant(game, "a", AwardData(), exact)->TransactionDate, held);
    ExpirableData dates;
    dates.SetExpirationDate("boost", exact, nullptr);
    EXPECT_EQ(dates.GetExpirationDate("boost"), held);
}

TEST_F(LedgerTest, MergesByIdentifierAndTakesTheLargerOfferWallRecords) {
    // Offer wall records are kept by device, so this is set before the first total.
    Metadata::DeviceIDAtLaunch() = "D";
    // The first total is only the starting point, and the growth to 130 earns 30. With the 10 of
    // the transaction that makes the 40 checked below.
    ledger.SetTapjoyTotal(100);
    ledger.SetTapjoyTotal(130);
    ledger.AddTransaction(Grant(game, "both", AwardData().AddCurrency(CurrencyType::Premium, 10)));
    EXPECT_EQ(game.Currency().Premium().Balance(), 40);

    SampleSaveGame other;
    other.Identity().ID = "ada";
    MergedTransactionDataBase& theirs = other.Transactions();
    // The same device in the other game: from 50 to 75 it earned 25.
    theirs.SetTapjoyTotal(50);
    theirs.SetTapjoyTotal(70);
    theirs.SetTapjoyTotal(75);
    theirs.AddTransaction(Grant(other, "both", AwardData().AddCurrency(CurrencyType::Premium, 10)));
    theirs.AddTransaction(Grant(other, "fund", AwardData().AddTrustFund(CurrencyType::Basic, 20, 20)));
    theirs.AddUnclaimedTransaction(Grant(other, "waiting", AwardData().AddCurrency(CurrencyType::Premium, 1)));
    // The shared transaction counts once, the fund comes in, and the waiting one is left behind.
    // For the same device the larger record wins, 30 earned, because adding 25 would count the
    // same earnings twice. A game without an owner takes over the other's.
    game.Merge(other);
    EXPECT_EQ(game.Identity().ID, "ada");
    EXPECT_EQ(ledger.Count(), 2);
    EXPECT_TRUE(ledger.GetUnclaimedTransactions().empty());
    EXPECT_EQ(ledger.TapjoyBalances().At("D").Earned, 30);
    EXPECT_EQ(ledger.TapjoyBalances().At("D").ZeroValue, 130);
    EXPECT_EQ(game.Currency().Premium().Balance(), 40);

    // What came in belongs to this game: its fund pays into this game's balance and reports there.
    Gains.clear();
    EXPECT_TRUE(ledger.WithdrawAll(DateTime(2026, 2, 1)));
    EXPECT_THAT(Gains, ElementsAre("Basic trust fund 1 20"));
    EXPECT_EQ(game.Currency().Basic().Balance(), 120);
    EXPECT_EQ(other.Currency().Basic().Balance(), 100);

    // A game that has an owner keeps it; main data merges as its game does.
    other.Identity().ID = "bob";
    // After the second merge only "late" is new: 40 + 2 = 42.
    other.Transactions().AddTransaction(Grant(other, "late", AwardData().AddCurrency(CurrencyType::Premium, 2)));
    game.Merge(*other.ToMainData(Metadata(10000, 10000)));
    EXPECT_EQ(game.Identity().ID, "ada");
    EXPECT_EQ(game.Currency().Premium().Balance(), 42);
}

TEST_F(LedgerTest, AppliesEachKindOfEntryToTheGame) {
    AwardData awards;
    // The item ghost is not defined. It is logged and skipped, and the rest of the bundle is still
    // applied.
    awards.AddCurrency(CurrencyType::Premium, 4).AddInventory("hint", 2).AddExpirable("boost").AddExpirable("ghost");
    awards.AddTrustFund(CurrencyType::Basic, 10, 5);
    EXPECT_TRUE(awards.ApplyAwards(game, "daily"));
    EXPECT_THAT(Gains, ElementsAre("Premium daily 4 4"));
    EXPECT_EQ(game.Currency().Premium().Balance(), 4);
    // The fund adds nothing to the balance at this point and causes no report.
    EXPECT_EQ(game.Currency().Basic().Balance(), 100);
    EXPECT_EQ(game.Inventory()["hint"], 5);
    EXPECT_GT(game.GameData().Expirables.GetExpirationDate("boost"), DateTime::MinValue());
    EXPECT_FALSE(game.GameData().Expirables.ExpirationDates.Contains("ghost"));
    EXPECT_TRUE(world.Logged("No expirable item ghost is defined"));
}

TEST_F(LedgerTest, SumsWhatALoadedLedgerHeldWithWhatIsAdded) {
    ledger.AddTransaction(Grant(game, "old", AwardData().AddCurrency(CurrencyType::Premium, 50)));
    const std::string record = game.Record();
    // The balance has to be the same whether or not the sums were read before the addition.
    // Without the old content it would be 20, and with the new transaction counted twice 90.
    for (const bool readFirst : {false, true}) {
        const auto loaded = SampleSaveGame::FromRecord(record);
        if (readFirst) {
            EXPECT_EQ(loaded->Transactions().GetCurrency(CurrencyType::Premium), 50);
        }
        loaded->Transactions().AddTransaction(
            Grant(*loaded, "new", AwardData().AddCurrency(CurrencyType::Premium, 20)));
        EXPECT_EQ(loaded->Currency().Premium().Balance(), 70) << readFirst;
    }
}

TEST_F(LedgerTest, ARealPrizeIsRecordedOnceUnderItsVerificationCode) {
    AwardData prize;
    prize.AddRealItem("mug", "Mug", "V-42");
    // Applying a real prize puts it in the ledger under its verification code, so the second call
    // meets a known identifier and adds nothing.
    prize.ApplyAwards(game, "contest");
    prize.ApplyAwards(game, "contest");
    ASSERT_EQ(ledger.Count(), 1);
    EXPECT_EQ(ledger.Transactions()[0]->Identifier, "V-42");
    EXPECT_EQ(ledger.Transactions()[0]->Contents().GetRealItem()->Name, "Mug");
}

TEST_F(LedgerTest, ClearingAnnouncesTheDatesThatChange) {
    ledger.AddTransaction(Grant(game, "a", AwardData().AddExpirable("boost").AddCurrency(CurrencyType::Basic, 5)));
    ledger.AddUnclaimedTransaction(Grant(game, "b", AwardData().AddCurrency(CurrencyType::Basic, 5)));
    Metadata::DeviceIDAtLaunch() = "D";
    ledger.SetTapjoyTotal(1);
    std::vector<std::string> announced;
    struct Listener : Base::Trackable {
    } listener;
    // The listener is added after the grants, so the list holds only what clearing posts.
    Util::NotificationCenter::DefaultCenter().AddObserver(
        &listener,
        [&announced](const Util::Notification& posted) { announced.push_back(posted.UserInfo->At("item").ToString()); },
        Config::ExpirableItem::ExpirationDateChangedNotification);
    ledger.ClearTransactions(game);
    EXPECT_THAT(announced, ElementsAre("boost"));
    EXPECT_EQ(ledger.Count(), 0);
    EXPECT_TRUE(ledger.GetUnclaimedTransactions().empty());
    // The offer wall's records are not transactions and survive the clearing. The single total of
    // 1 is a starting point, so Basic is back at exactly 100.
    EXPECT_EQ(ledger.TapjoyBalances().size(), 1u);
    EXPECT_EQ(game.Currency().Basic().Balance(), 100);
}

TEST_F(LedgerTest, ATrustFundPaysItsSliceOncePerDay) {
    AwardEntryTrustFund fund(CurrencyType::Basic, 100, 30);
    EXPECT_EQ(*fund.GetDisplayString(), "100 coins over 3 days");
    auto transaction = Grant(game, "fund", AwardData().AddTrustFund(CurrencyType::Basic, 100, 30));
    ledger.AddTransaction(transaction);
    // Refers to the entry inside the recorded transaction, so it shows each withdrawal as it
    // happens.
    const auto& held = *transaction->Contents().GetTrustFund(CurrencyType::Basic);
    std::vector<int> withdrawable;
    for (int day = 0; day < 5; ++day) {
        const DateTime now = DateTime(2026, 4, 1 + day, 9, 0, 0);
        withdrawable.push_back(held.Withdrawable());
        // The first call pays the day's slice; the second, at 23:00 on the same day, must not pay
        // again.
        ledger.WithdrawAll(now);
        ledger.WithdrawAll(now + TimeSpan::FromHours(14));
        // A payment moves the next date to the following midnight. The fourth payment empties the
        // fund, and from then on the date stays at April 5.
        EXPECT_EQ(held.NextWithdrawalDate(), DateTime(2026, 4, 2 + std::min(day, 3), 0, 0, 0));
    }
    EXPECT_THAT(withdrawable, ElementsAre(30, 30, 30, 10, 0));
    EXPECT_EQ(game.Currency().Basic().Balance(), 200);
    // On April 5 the empty fund counts as due at both calls, which gives the two reports of 0. The
    // second calls of the earlier days report nothing.
    EXPECT_THAT(Gains, ElementsAre("Basic trust fund 1 30", "Basic trust fund 1 30", "Basic trust fund 1 30",
                                   "Basic trust fund 1 10", "Basic trust fund 1 0", "Basic trust fund 1 0"));
}

TEST_F(LedgerTest, TellsWhichFundsAreDueAndWhatTheyStillHold) {
    auto coinsFund = Grant(game, "coins", AwardData().AddTrustFund(CurrencyType::Basic, 100, 30));
    auto gemsFund = Grant(game, "gems", AwardData().AddTrustFund(CurrencyType::Premium, 10, 10));
    auto plain = Grant(game, "plain", AwardData().AddCurrency(CurrencyType::Basic, 5));
    for (const TransactionPtr& tx : {coinsFund, gemsFund, plain})
        ledger.AddTransaction(tx);
    EXPECT_TRUE(coinsFund->HasTrustFund());
    EXPECT_FALSE(coinsFund->HasTrustFund(CurrencyType::Premium));
    EXPECT_FALSE(plain->HasTrustFund());

    const DateTime day(2026, 7, 1, 8, 0, 0);
    // A fund that has never paid is due, and the plain transaction does not count. The sum asked
    // for below is the day's slice of 30, while the remaining balance is the whole 100.
    EXPECT_EQ(ledger.CountTransactionsWithWithdrawableCurrency(day), 2);
    EXPECT_EQ(ledger.CountTransactionsWithWithdrawableCurrency(day, CurrencyType::Basic), 1);
    EXPECT_THAT(ledger.GetTransactionsWithWithdrawableCurrency(day), ElementsAre(coinsFund, gemsFund));
    EXPECT_EQ(ledger.GetWithdrawableCurrency(day, CurrencyType::Basic), 30);
    EXPECT_EQ(ledger.GetTotalRemainingTrustFundBalance(CurrencyType::Basic), 100);

    // One fund paid alone: the others stay due, and the balance counts what it paid.
    EXPECT_EQ(game.Currency().Basic().Balance(), 105);
    ledger.WithdrawForTransaction(*coinsFund, day);
    EXPECT_EQ(game.Currency().Basic().Balance(), 135);
    EXPECT_EQ(ledger.GetTotalRemainingTrustFundBalance(CurrencyType::Basic), 70);
    EXPECT_EQ(ledger.GetWithdrawableCurrency(day, CurrencyType::Basic), 0);
    EXPECT_THAT(ledger.GetTransactionsWithWithdrawableCurrency(day), ElementsAre(gemsFund));
    // Asking about a later day changes nothing in the fund; it only shows that the next slice
    // falls due then.
    EXPECT_EQ(ledger.GetWithdrawableCurrency(day.AddDays(1), CurrencyType::Basic), 30);
}

/// Five days, two starts a day, each reading the game from the record that the one before wrote, with local times of
/// the player's own zone.
void PayOverFiveDaysWithRestarts(Base::TimeSpan localOffset) {
    // Restarts need a world of their own, so the function does not use the fixture. The block
    // below ends the first game before the first restart, and only the text of the record is
    // carried on.
    Testing::World world{&Testing::RegisterSampleGame};
    std::string record;
    {
        SampleSaveGame game;
        game.Transactions().AddTransaction(Grant(game, "fund", AwardData().AddTrustFund(CurrencyType::Basic, 100, 30)));
        record = game.Record();
    }
    std::vector<int> balances;
    for (int day = 0; day < 5; ++day) {
        // The hours lie near both ends of the local day, where the UTC date can differ. At +9,
        // 01:00 on June 2 is still June 1 in UTC; at -7, 23:00 on June 1 is already June 2.
        // Counting days in UTC would skip or repeat payments.
        for (const int hour : {1, 23}) {
            world.Restart();
            world.Clock().SetLocalOffset(localOffset);
            const auto game = SampleSaveGame::FromRecord(record);
            game->BecomeCurrentGameBase();
            game->Transactions().WithdrawAll(DateTime(2026, 6, 1 + day, hour, 0, 0, DateTimeKind::Local));
            balances.push_back(game->Currency().Basic().Balance());
            game->ResignCurrentGameBase();
            // Written after the payment, so the next start knows the date of the last withdrawal.
            record = game->Record();
        }
    }
    // Each pair is one day: the early start pays and the late one does not. The fourth day pays
    // the remaining 10, and the fifth nothing.
    EXPECT_THAT(balances, ElementsAre(130, 130, 160, 160, 190, 190, 200, 200, 200, 200));
}

TEST(TrustFundTest, PaysOnceADayOverFiveDaysWithRestartsWhateverTheZone) {
    for (const int hours : {9, 0, -7, 14}) {
        SCOPED_TRACE(hours);
        PayOverFiveDaysWithRestarts(TimeSpan::FromHours(hours));
    }
}

}  // namespace
}  // namespace Zarel::Saving
