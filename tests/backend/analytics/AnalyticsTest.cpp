#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "backend/analytics/EconomyHooks.h"
#include "backend/analytics/NullAnalytics.h"
#include "backend/analytics/UserFunnelLogger.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "base/Reflection.h"
#include "base/io/Files.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "support/base/FailingWrites.h"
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

/// Writes each event as "target name [action/label/amount] key=value ...".
struct Transcript : IAnalytics {
    void LogEvent(const EventParameters& event) override {
        std::string line = fmt::format("{} {}", static_cast<int>(event.Target), event.EventName);
        if (event.Action)
            line += fmt::format(" [{}/{}/{}]", *event.Action, event.Label.value_or(""), event.Amount);
        for (const auto& [key, value] : event)
            line += fmt::format(" {}={}", key, value.ToString());
        Lines.push_back(line);
    }

    std::vector<std::string> Lines;
};

struct SampleItem {
    static void Describe(Base::TypeBuilder<SampleItem>&) {}
    std::string ID;
};

struct Catalogue : testing::Test {
    std::vector<std::string> Sent() { return std::exchange(transcript->Lines, {}); }
    std::filesystem::path FunnelFile() const { return world.DataDirectory() / "sentFunnel.txt"; }

    static UserFunnelLogger::UserFunnelOrder Steps() {
        UserFunnelLogger::UserFunnelOrder order;
        order.Add("One");
        order.Add("Two", EventParameters(AnalyticsTarget::All, "Second"));
        order.Add("Three");
        order.Add("Four");
        return order;
    }

    std::shared_ptr<Transcript> transcript = std::make_shared<Transcript>();
    Testing::World world{[this] { AnalyticsManager::SetAnalyticsInstance(transcript); }};
};
using Funnel = Catalogue;

TEST(AnalyticsFacade, HandsEarlyEventsToTheFirstRealBackEndBeforeAnnouncingIt) {
    Testing::World world;
    auto& sdk = RecordingAnalytics::Install();
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(
        Zarel::Util::ObjectIdentity::OfClass<Transcript>(), [&](const auto&) { sdk.Names.push_back("announced"); },
        "AnalyticsInitialized");
    EXPECT_EQ(AnalyticsManager::GetState(), AnalyticsState::Uninitialized);
    AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, "First Of All"});
    AnalyticsManager::LogEvent({AnalyticsTarget::GoogleFacebook, "Not For It"});
    AnalyticsManager::LogEvent({AnalyticsTarget::All, "Second"});
    EXPECT_EQ(AnalyticsManager::GetState(), AnalyticsState::Running);

    const auto fastStart = AnalyticsManager::AnalyticsInstance();
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<CompoundAnalytics>());
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<NullAnalytics>());
    fastStart->LogEvent({AnalyticsTarget::All, "Late"});
    EXPECT_THAT(sdk.Names, ElementsAre("first_of_all", "second", "announced", "late"));
}

TEST(AnalyticsFacade, GivesTheSdkIntegersRealsAndTexts) {
    Testing::World world;
    EconomyHooks::Instance().ItemID = [](const Base::ObjectRef& item) {
        return Base::Variant(item.As<SampleItem>()->ID);
    };
    EventParameters event(AnalyticsTarget::Firebase, "Kinds",
                          {{"int", 5},
                           {"long", std::int64_t{6}},
                           {"byte", std::uint8_t{7}},
                           {"real", 2.5f},
                           {"yes", true},
                           {"none", nullptr}});
    event.Add("item", Base::ToVariant(std::make_shared<SampleItem>(SampleItem{"hat"})));
    EXPECT_THROW(event.Add("int", 1), Base::ArgumentError);

    CompoundAnalytics().LogEvent(event);
    EXPECT_TRUE(world.Logged("Analytics: kinds (int=5, long=6, byte=7, real=2.5, yes=True, none, item=hat)"));
    auto& sdk = RecordingAnalytics::Install();
    CompoundAnalytics().LogEvent(event);
    EXPECT_EQ(
        sdk.LastParameters,
        (RecordingAnalytics::Parameters{
            {"int", 5}, {"long", 6}, {"byte", "7"}, {"real", 2.5}, {"yes", "True"}, {"none", {}}, {"item", "hat"}}));

    NullAnalytics().LogEvent(EventParameters::ToGoogleAndAdjust("Bare", "action", "label"));
    EXPECT_TRUE(world.Logged("Null Analytics Event: Bare ()"));
}

TEST_F(Catalogue, AdAndReferrerEventsLeaveOutWhatIsEmpty) {
    Events::SetReferrer(std::nullopt, "");
    Events::SetReferrer("short", "full");
    Events::AdFilled("point", "Type", "", AnalyticsAdCategory::Incentivized);
    Events::AdDisplayed("point", "Type", "net", AnalyticsAdCategory::Incentivized);
    EXPECT_THAT(
        Sent(),
        ElementsAre("4 Set Referrer", "4 Set Referrer value=short", "4 Set Full Referrer value=full",
                    "8 Ad Filled adDisplayType=Interstitial adPointName=point adTypeName=Type adIsIncentivized=False",
                    "8 Ad Displayed adDisplayType=Interstitial adPointName=point adTypeName=Type adIsIncentivized=True "
                    "mediatedAdNetwork=net"));
}

TEST_F(Catalogue, ARewardedAdsSourceServesOneGainOfItsOwnCurrency) {
    Events::StartIncentivizedAd(CurrencyType::Basic, "shop");
    for (const CurrencyType type : {CurrencyType::Premium, CurrencyType::Basic, CurrencyType::Basic})
        Events::CurrencyFromAds(type, 3);
    EXPECT_THAT(Sent(),
                ElementsAre(testing::HasSubstr("Premium Currency from Ads [Unknown/"),
                            "255 Basic Currency from Ads [shop/Production/3] label=Production adTypeName=shop amount=3",
                            testing::HasSubstr("Basic Currency from Ads [Unknown/")));
}

TEST_F(Catalogue, EconomyEventsOfATesterAreLabelled) {
    Motor::Preferences::SetInt("isATestDevice", 1);
    Events::CurrencyGained(CurrencyType::Basic, "wall", CurrencySourceType::EarnedFromTapjoy, 1);
    Events::CurrencyGained(CurrencyType::Premium, "", CurrencySourceType::Withdrawn, 2);
    Events::CurrencySpent(CurrencyType::Basic, "shop", 3);
    Events::StoreItemPurchased({"hat", CurrencyType::Basic, 9.9}, 2);
    Events::StoreItemPurchased({"cap", CurrencyType::Basic, std::nullopt}, 1);
    EXPECT_THAT(Sent(), ElementsAre("255 Premium Currency from Trust [/Test/2] label=Test amount=2",
                                    "255 Basic Currency Spent [shop/Test/3] action=shop label=Test amount=3",
                                    "255 Store Item Purchased [hat/Test/2] storeItemID=hat currency=Basic price=9",
                                    testing::EndsWith("price=-1")));
}

TEST_F(Funnel, OnlyTheFirstLaunchIsSentUntilItIsComplete) {
    UserFunnelLogger::AppLaunch();
    EXPECT_EQ(Base::ReadTextFile(FunnelFile()), "App Launched\n");
    world.Restart();
    UserFunnelLogger::AppLaunch();
    UserFunnelLogger::ExitFunnel();
    world.Restart();
    UserFunnelLogger::AppLaunch();
    UserFunnelLogger::ExitFunnel();
    EXPECT_THAT(Sent(), ElementsAre("5 App Launched", "5 New User Flow Exited", "5 App Launched"));
    EXPECT_EQ(Base::ReadTextFile(FunnelFile()), "--complete");
}

TEST_F(Funnel, AStepBringsTheSkippedOnesWithIt) {
    Base::WriteFileAtomically(FunnelFile(), "--complete\r\nOne\r");
    UserFunnelLogger::ActivateFunnelEvent("Five");
    UserFunnelLogger::ActivateFunnelEvent("Four");
    EXPECT_THAT(Sent(), IsEmpty());
    UserFunnelLogger::SetUserFunnelOrder(Steps());
    EXPECT_THAT(Sent(), ElementsAre("255 Second automatic=1", "5 Three automatic=2", "5 Four"));
    EXPECT_TRUE(world.Logged("Tried to log invalid event Five during funnel"));
    EXPECT_EQ(Base::ReadTextFile(FunnelFile()), "--complete");
}

TEST_F(Funnel, GoesOnWhenItsFileCannotBeWritten) {
    Testing::FailingWrites::AtStep(1);
    UserFunnelLogger::AppLaunch();
    EXPECT_EQ(world.TakeErrors().size(), 1U);
    UserFunnelLogger::SetUserFunnelOrder(Steps());
    UserFunnelLogger::ActivateFunnelEvent("Two");
    EXPECT_EQ(Base::ReadTextFile(FunnelFile()), "App Launched\nOne\nTwo\n");
}

}  // namespace
