/*
 * Checks the path of analytics events from the calls that raise them, through the manager that
 * holds early ones back, to the back end and the platform's SDK. The facade tests record what the
 * SDK receives. The others put a transcript in place of the back end and compare whole lines,
 * first for ads, referrers, currency and purchases, then for the funnel of a new user's steps,
 * whose progress is kept in a file across restarts.
 */
#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "backend/analytics/EconomyAnalytics.h"
#include "backend/analytics/NullAnalytics.h"
#include "backend/analytics/UserFunnelLogger.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "base/Reflection.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "config/ConfigurationHooks.h"
#include "config/RegisterTypes.h"
#include "config/store/StoreItemDatabase.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "saving/economy/EconomyReports.h"
#include "support/base/FailingWrites.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"
#include "support/platform/RecordingAnalytics.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

using namespace Zarel::Analytics;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::RecordingAnalytics;
using Zarel::Ondrel::AnalyticsAdCategory;
using Zarel::Saving::CurrencySourceType;
using Zarel::Saving::CurrencyType;
namespace Events = ZarelAnalyticsEvents;

/// Writes each event as "target name [action/label/amount] key=value ...", with "item ID" for an item.
struct Transcript : IAnalytics {
    // An event with target 255, action shop, label Production and amount 3 starts "255 Basic
    // Currency from Ads [shop/Production/3]", followed by its parameters. The brackets are left
    // out without an action, and a missing label is written as empty text.
    void LogEvent(const EventParameters& event) override {
        std::string line = fmt::format("{} {}", static_cast<int>(event.Target), event.EventName);
        if (event.Action)
            line += fmt::format(" [{}/{}/{}]", *event.Action, event.Label.value_or(""), event.Amount);
        for (const auto& [key, value] : event) {
            const auto* item = value.AsObject().As<Zarel::Config::Item>();
            line += fmt::format(" {}={}", key, item ? "item " + item->ID : value.ToString());
        }
        Lines.push_back(line);
    }

    std::vector<std::string> Lines;
};

struct Catalogue : testing::Test {
    // Empties the transcript as it returns it, so a second call shows just what was sent since the
    // first.
    std::vector<std::string> Sent() { return std::exchange(transcript->Lines, {}); }
    std::filesystem::path FunnelFile() const { return world.DataDirectory() / "sentFunnel.txt"; }
    /// What the funnel's file holds once the writes asked for so far have landed.
    std::string FunnelText() const {
        Base::BackgroundWrites::AwaitAll();
        return Base::ReadTextFile(FunnelFile());
    }

    static UserFunnelLogger::UserFunnelOrder Steps() {
        UserFunnelLogger::UserFunnelOrder order;
        order.Add("One");
        // The step is called "Two" but is sent as the event "Second" and to all targets; the other
        // steps are sent under their own names.
        order.Add("Two", EventParameters(AnalyticsTarget::All, "Second"));
        order.Add("Three");
        order.Add("Four");
        return order;
    }

    // Declared before the world because the world's set-up uses it. It belongs to the fixture, so
    // it also keeps events from before a restart.
    std::shared_ptr<Transcript> transcript = std::make_shared<Transcript>();
    Testing::World world{[this] {
        Zarel::Config::RegisterTypes();
        AnalyticsManager::SetAnalyticsInstance(transcript);
    }};
};
using Funnel = Catalogue;

TEST(AnalyticsFacade, HandsEarlyEventsToTheFirstRealBackEndBeforeAnnouncingIt) {
    Testing::World world;
    auto& sdk = RecordingAnalytics::Install();
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(
        Zarel::Util::ObjectIdentity::OfClass<Transcript>(), [&](const auto&) { sdk.Names.push_back("announced"); },
        "AnalyticsInitialized", Zarel::Util::ObjectIdentity::OfClass<AnalyticsManager>());
    EXPECT_EQ(AnalyticsManager::GetState(), AnalyticsState::Uninitialized);
    // Logging the first event is enough to change the state to Running, though there is no real
    // back end yet and the SDK has received nothing.
    AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, "First Of All"});
    AnalyticsManager::LogEvent({AnalyticsTarget::GoogleFacebook, "Not For It"});
    AnalyticsManager::LogEvent({AnalyticsTarget::All, "Second"});
    EXPECT_EQ(AnalyticsManager::GetState(), AnalyticsState::Running);
    EXPECT_THAT(sdk.Names, IsEmpty());

    const auto fastStart = AnalyticsManager::AnalyticsInstance();
    // The waiting events are delivered in order, without the one meant for another target, and the
    // announcement follows them. The null back end set next does not displace this one: later
    // events still reach the SDK, even through the early instance that a caller has kept.
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<CompoundAnalytics>());
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<NullAnalytics>());
    fastStart->LogEvent({AnalyticsTarget::All, "Late"});
    AnalyticsManager::LogEvent({AnalyticsTarget::MotorFirebase, "Ad Requested"});
    EXPECT_THAT(sdk.Names, ElementsAre("first_of_all", "second", "announced", "late", "ad_requested"));
    EXPECT_FALSE(world.Logged("Null Analytics Event"));
}

TEST(AnalyticsFacade, AnnouncesABackEndThatNothingWaitedFor) {
    Testing::World world;
    int announced = 0;
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(
        Zarel::Util::ObjectIdentity::OfClass<Transcript>(), [&](const auto&) { ++announced; }, "AnalyticsInitialized");
    // A null back end is accepted when it is the first one set, and it is announced although no
    // event was waiting.
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<NullAnalytics>());
    EXPECT_EQ(announced, 1);
    AnalyticsManager::LogEvent({AnalyticsTarget::None, "Alone", {{"n", 1}}});
    EXPECT_TRUE(world.Logged("Null Analytics Event: Alone (n=1)"));
}

TEST(AnalyticsFacade, GivesTheSdkIntegersRealsAndTextsAndItemsByTheirID) {
    Testing::World world{&Zarel::Config::RegisterTypes};
    const auto hat = std::make_shared<Zarel::Config::Item>(Base::Dictionary{{"id", "hat"}, {"name", "Hat"}}, 0);
    EventParameters event(AnalyticsTarget::Firebase, "Kinds Of Ünits",
                          {{"int", 5},
                           {"long", std::int64_t{6}},
                           {"byte", std::uint8_t{7}},
                           {"real", 2.5f},
                           {"yes", true},
                           {"type", Base::ToVariant(CurrencyType::Premium)},
                           {"none", nullptr}});
    event.Add("item", Base::ToVariant(hat));
    // A key can be added once; a repeated one throws instead of replacing the value.
    EXPECT_THROW(event.Add("int", 1), Base::ArgumentError);

    CompoundAnalytics().LogEvent(event);
    EXPECT_TRUE(world.Logged(
        "Analytics: kinds_of_ünits (int=5, long=6, byte=7, real=2.5, yes=True, type=Premium, none, item=hat)"));
    auto& sdk = RecordingAnalytics::Install();
    CompoundAnalytics().LogEvent(event);
    // The int and the long arrive as integers and the real as a real. The byte, the bool and the
    // enumeration become text, the null stays without a value, and the item is reduced to its id.
    EXPECT_EQ(sdk.LastParameters, (RecordingAnalytics::Parameters{{"int", 5},
                                                                  {"long", 6},
                                                                  {"byte", "7"},
                                                                  {"real", 2.5},
                                                                  {"yes", "True"},
                                                                  {"type", "Premium"},
                                                                  {"none", {}},
                                                                  {"item", "hat"}}));
    // Sending works on the event without changing it: the parameter still holds the item itself,
    // not its id.
    EXPECT_EQ(event["item"].AsObject().As<Zarel::Config::Item>(), hat.get());

    NullAnalytics().LogEvent(EventParameters::ToGoogleAndAdjust("Bare", "action", "label"));
    EXPECT_TRUE(world.Logged("Null Analytics Event: Bare ()"));
}

TEST_F(Catalogue, AdAndReferrerEventsLeaveOutWhatIsEmpty) {
    // An absent short referrer still sends its event, without a value, while an empty full
    // referrer sends none. Likewise an empty key, a null value and an empty ad network leave out
    // just that parameter.
    Events::SetReferrer(std::nullopt, "");
    Events::SetReferrer("short", "full");
    AnalyticsManager::LogEvent(EventParameters::ToFacebook("Bare", "", 1));
    AnalyticsManager::LogEvent(EventParameters::ToFacebook("Bare", "value", nullptr));
    Events::AdFilled("point", "Type", "", AnalyticsAdCategory::Incentivized);
    Events::AdDisplayed("point", "Type", "net", AnalyticsAdCategory::Incentivized);
    EXPECT_THAT(
        Sent(),
        ElementsAre("4 Set Referrer", "4 Set Referrer value=short", "4 Set Full Referrer value=full", "4 Bare",
                    "4 Bare",
                    "8 Ad Filled adDisplayType=Interstitial adPointName=point adTypeName=Type adIsIncentivized=False",
                    "8 Ad Displayed adDisplayType=Interstitial adPointName=point adTypeName=Type adIsIncentivized=True "
                    "mediatedAdNetwork=net"));
}

TEST_F(Catalogue, ARewardedAdsSourceServesOneGainOfItsOwnCurrency) {
    // The source "shop" waits for a gain in Basic. The Premium gain neither uses it nor clears it,
    // the first Basic gain takes it, and the second Basic gain is back to Unknown.
    Events::StartIncentivizedAd(CurrencyType::Basic, "shop");
    for (const CurrencyType type : {CurrencyType::Premium, CurrencyType::Basic, CurrencyType::Basic})
        Events::CurrencyFromAds(type, 3);
    EXPECT_THAT(Sent(),
                ElementsAre(testing::HasSubstr("Premium Currency from Ads [Unknown/"),
                            "255 Basic Currency from Ads [shop/Production/3] label=Production adTypeName=shop amount=3",
                            testing::HasSubstr("Basic Currency from Ads [Unknown/")));
}

TEST_F(Catalogue, TheEconomyAndTheStoreReportThroughItOnceConnected) {
    Testing::UseStaticConfig(R"({"Currency": {"Basic": {"ConfigSymbols": "c:"}, "Premium": {"Tapjoy": true}}})");
    const auto file = Testing::UseConfiguration(R"({"values": {}, "store": [
        {"type": "bundle", "id": "hat", "tags": "t", "price": "c:9.9", "contents": {}},
        {"type": "bundle", "id": "sign", "tags": "t", "price": "Ask us", "contents": {}}]})");
    world.TakeErrors();
    const auto purchase = [&](std::string_view id, int quantity) {
        Zarel::Config::ConfigurationHooks::Instance().StoreItemPurchased(*file->Store->Get(std::string(id)), quantity);
    };
    Zarel::Saving::EconomyReports& economy = Zarel::Saving::EconomyReports::Instance();
    // Nothing listens before Connect, so these two reports are lost and do not turn up among the
    // events expected later.
    economy.CurrencySpent(CurrencyType::Basic, "shop", 3);
    purchase("hat", 2);
    EXPECT_THAT(Sent(), IsEmpty());

    EconomyAnalytics::Connect();
    // Turns the label of the currency and purchase events from Production into Test.
    Motor::Preferences::SetInt("isATestDevice", 1);
    // This gain and the purchased one below send nothing. The other eight calls send one event
    // each, named after the source of the currency; the withdrawal has an empty source and so no
    // action parameter.
    economy.CurrencyGained(CurrencyType::Basic, "wall", CurrencySourceType::EarnedFromTapjoy, 1);
    economy.CurrencyGained(CurrencyType::Basic, "bought", CurrencySourceType::Purchased, 1);
    economy.CurrencyGained(CurrencyType::Premium, "", CurrencySourceType::Withdrawn, 2);
    economy.CurrencyGained(CurrencyType::Premium, "code", CurrencySourceType::EarnedFromPromoCode, 4);
    economy.CurrencyGained(CurrencyType::Basic, "table", CurrencySourceType::EarnedInGame, 5);
    economy.CurrencySpent(CurrencyType::Basic, "shop", 3);
    economy.CurrencyFromAds(CurrencyType::Basic, 6);
    economy.PromoCodeRedeemed("FREE", "promo code");
    // The price "c:9.9" is reported as currency Basic, whose symbol is c:, and the whole number 9.
    // "Ask us" names no price, so the sign's event has neither parameter.
    purchase("hat", 2);
    purchase("sign", 1);
    EXPECT_THAT(Sent(),
                ElementsAre("255 Premium Currency from Trust [/Test/2] label=Test amount=2",
                            "255 Premium Currency from Promo [code/Test/4] action=code label=Test amount=4",
                            "255 Basic Currency Earned [table/Test/5] action=table label=Test amount=5",
                            "255 Basic Currency Spent [shop/Test/3] action=shop label=Test amount=3",
                            "255 Basic Currency from Ads [Unknown/Test/6] label=Test adTypeName=Unknown amount=6",
                            "6 Code Redeemed [promo code/FREE/1] code=FREE category=promo code",
                            "255 Store Item Purchased [hat/Test/2] storeItemID=item hat currency=Basic price=9",
                            "255 Store Item Purchased [sign/Test/1] storeItemID=item sign"));
    EXPECT_EQ(Events::GetTapjoyCurrency(), CurrencyType::Premium);
}

TEST_F(Funnel, OnlyTheFirstLaunchIsSentUntilItIsComplete) {
    UserFunnelLogger::AppLaunch();
    EXPECT_EQ(FunnelText(), "App Launched\n");
    world.Restart();
    // The file already records the launch, so this one is not sent and leaving the funnel sends
    // just the exit. After the next restart the funnel is complete: the launch is sent again, and
    // a second exit is not.
    UserFunnelLogger::AppLaunch();
    UserFunnelLogger::ExitFunnel();
    world.Restart();
    UserFunnelLogger::AppLaunch();
    UserFunnelLogger::ExitFunnel();
    EXPECT_THAT(Sent(), ElementsAre("5 App Launched", "5 New User Flow Exited", "5 App Launched"));
    EXPECT_EQ(FunnelText(), "--complete");
}

TEST_F(Funnel, AStepBringsTheSkippedOnesWithIt) {
    // The marker means complete only when it stands alone; here a further line follows, so the
    // funnel is still open with One done. Both kinds of line end are accepted. The steps asked for
    // wait until the order is known: Four then brings Two and Three, numbered 1 and 2 as
    // automatic, while Five is in no order and is logged.
    Base::WriteFileAtomically(FunnelFile(), "--complete\r\nOne\r");
    UserFunnelLogger::ActivateFunnelEvent("Five");
    UserFunnelLogger::ActivateFunnelEvent("Four");
    EXPECT_THAT(Sent(), IsEmpty());
    UserFunnelLogger::SetUserFunnelOrder(Steps());
    EXPECT_THAT(Sent(), ElementsAre("255 Second automatic=1", "5 Three automatic=2", "5 Four"));
    EXPECT_TRUE(world.Logged("Tried to log invalid event Five during funnel"));
    EXPECT_EQ(FunnelText(), "--complete");
}

TEST_F(Funnel, OnceCompleteItSendsNoStepNotEvenOneThatWaitedForTheOrder) {
    Base::WriteFileAtomically(FunnelFile(), "--complete");
    UserFunnelLogger::ActivateFunnelEvent("Two");
    UserFunnelLogger::SetUserFunnelOrder(Steps());
    UserFunnelLogger::ActivateFunnelEvent("Three");
    UserFunnelLogger::ExitFunnel();
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(FunnelText(), "--complete");
}

TEST_F(Funnel, GoesOnWhenItsFileCannotBeWritten) {
    // The first write fails, which costs one error and no event. The launch stays on record in
    // memory, so the next write, after Two has brought One along, puts all three lines in the
    // file.
    Testing::FailingWrites::AtStep(1);
    UserFunnelLogger::AppLaunch();
    EXPECT_EQ(world.TakeErrors().size(), 1U);
    UserFunnelLogger::SetUserFunnelOrder(Steps());
    UserFunnelLogger::ActivateFunnelEvent("Two");
    EXPECT_EQ(FunnelText(), "App Launched\nOne\nTwo\n");
    UserFunnelLogger::ActivateFunnelEvent("Three");
    EXPECT_THAT(Sent(), ElementsAre("5 App Launched", "5 One automatic=1", "255 Second", "5 Three"));
}

}  // namespace
