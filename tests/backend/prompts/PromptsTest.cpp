/*
 * Drives the ratings prompt and the check for an expired version from configuration to the
 * player's answer. StartWith creates the backend client from an enciphered default configuration,
 * and world.Step moves time on by the seconds given. The ratings tests combine that time with
 * stored preferences, which last through a restart. The version tests post the configuration
 * notification themselves and then press buttons on scripted alerts. Store pages and links end in
 * a recording URL opener.
 */
#include "backend/Ondrel.h"
#include "backend/prompts/RatingsPromptManager.h"
#include "backend/prompts/VersionManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/TimeUtil.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/World.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/platform/ScriptedAlerts.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;

constexpr char Passphrase[] = "p";

// A dictionary goes into a Variant through a shared pointer, which is what lets configuration
// sections nest.
Base::Variant Dictionary(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

/// A backend client without a host, whose configuration is the default one given.
class PromptsTest : public testing::Test {
protected:
    static void Configure() {
        Testing::ScriptedRatingsDialog::Install();
        Testing::ScriptedAlerts::Install();
        Testing::RecordingUrlOpener::Install();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
        Motor::Application& application = Motor::Application::Instance();
        application.Version = "3.0";
        application.Identifier = "com.example.hearts";
        // The framework counts the time in the app from its start.
        ::Zarel::Util::TimeUtil::AppTotalSessionTime();
    }

    // Tests call this again after each restart, since the client has to be created anew with its
    // configuration.
    static void StartWith(Base::Dictionary config) {
        Ondrel::Initialize(Passphrase, Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, Passphrase)),
                           "", "", "hearts", "release", AppStore::Google, 1);
    }

    // This and the two accessors below cast without a check, so they rely on the fakes that
    // Configure installs.
    static Testing::ScriptedRatingsDialog& Dialog() {
        return static_cast<Testing::ScriptedRatingsDialog&>(Platform::RatingsDialog::Instance());
    }
    static Testing::ScriptedAlerts& Alerts() {
        return static_cast<Testing::ScriptedAlerts&>(Platform::Alerts::Instance());
    }
    static std::vector<std::string>& Opened() {
        return static_cast<Testing::RecordingUrlOpener&>(Platform::UrlOpener::Instance()).Opened;
    }

    Testing::World world{&PromptsTest::Configure};
};

class RatingsPromptTest : public PromptsTest {
protected:
    /// Whether an unforced prompt comes now.
    bool Prompts() {
        // Shown keeps growing within a world, so a new prompt is recognised by the count before
        // and after, not by the list being non-empty.
        const std::size_t before = Dialog().Shown.size();
        RatingsPromptManager::Show(false);
        world.Step();
        return Dialog().Shown.size() > before;
    }
};

TEST_F(RatingsPromptTest, ComesWhenTheConfigurationAndTheTimeAllow) {
    StartWith({{"app", Dictionary({{"ratingsPromptEnabled", "true"}})}});
    // 1110 seconds are 18.5 minutes, short of the 1200 needed; the 100 added below bring the total
    // to 1210.
    world.Step(1110);
    EXPECT_FALSE(Prompts()) << "nor before twenty minutes in the app";
    world.Step(100);
    ASSERT_TRUE(Prompts());
    EXPECT_THAT(Dialog().Shown, ElementsAre(true)) << "asking first how the player likes it";

    Dialog().Answer("Like it", "Later");
    // 890 seconds stay under the 900 between prompts, and the 20 that follow pass them.
    world.Step(890);
    EXPECT_FALSE(Prompts()) << "fifteen minutes must pass between prompts";
    world.Step(20);
    ASSERT_TRUE(Prompts());
    EXPECT_THAT(Dialog().Shown, ElementsAre(true, false)) << "the first question was answered in this version";

    // The first question was not asked this time, so its answer is ignored and "OK" alone opens
    // the store page.
    Dialog().Answer("skipped", "OK");
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=com.example.hearts"));
    // 1000 seconds exceed the 900 between prompts, so only the rating can be what holds the prompt
    // back.
    world.Step(1000);
    EXPECT_FALSE(Prompts()) << "rated in this version";

    // A new version may ask again, from the first question.
    world.Restart();
    // The version must be changed before the client starts and the prompt is judged again.
    Motor::Application::Instance().Version = "3.1";
    StartWith({{"app", Dictionary({{"ratingsPromptEnabled", "true"}})}});
    // The stored total is already above 3100 seconds, but this launch has only run for 110 of its
    // 120.
    world.Step(110);
    EXPECT_FALSE(Prompts()) << "not in the first two minutes of a launch, whatever the total";
    world.Step(900);
    ASSERT_TRUE(Prompts());
    EXPECT_THAT(Dialog().Shown, ElementsAre(true));
}

TEST_F(RatingsPromptTest, EachWaitMustBeExceededToTheMillisecond) {
    StartWith({{"app", Dictionary({{"ratingsPromptEnabled", "true"}})}});
    // The manager is asked directly, because the times here are exact and Prompts() would add a
    // step of its own.
    RatingsPromptManager& manager = *RatingsPromptManager::Instance();
    // The comparison is strict: 1200 seconds are not enough, one millisecond more is.
    world.Step(1200);
    EXPECT_FALSE(manager.ShouldShowRatingsPrompt()) << "twenty minutes exactly";
    world.Step(0.001f);
    ASSERT_TRUE(manager.ShouldShowRatingsPrompt());

    manager.DoShowRatingsPrompt();
    // The time of the prompt is stored as total app time in milliseconds: 1200.001 seconds give
    // 1,200,001.
    EXPECT_EQ(Motor::Preferences::GetInt(RatingsPromptManager::lastPromptedTimeKey), 1'200'001);
    // The difference is now exactly 900,000 ms, which again does not exceed the wait.
    world.Step(900);
    EXPECT_FALSE(manager.ShouldShowRatingsPrompt()) << "fifteen minutes exactly after the last";
    world.Step(0.001f);
    EXPECT_TRUE(manager.ShouldShowRatingsPrompt());
    Dialog().Answer("Like it", "Later");
}

TEST_F(RatingsPromptTest, EachAnswerEndsThePromptAsItSays) {
    // Each row gives the answers to both questions, then whether a prompt may return in the same
    // version and in a later one. Only "Later" keeps this version open. A "No" or a dislike ends
    // it for good, and a missing or unknown first answer ends it for this version only, even if
    // "OK" follows.
    const struct {
        std::string Thoughts, Rate;
        bool ThisVersion, LaterVersions;
    } answers[] = {
        {"Love it!", "No", false, false},
        {"Like it", "Later", true, true},
        {"Not crazy about it", "OK", false, false},
        {"Hate it", "", false, false},
        {"", "", false, true},
        {"Meh", "OK", false, true},
    };
    for (const auto& answer : answers) {
        world.Restart();
        // Preferences outlive the restart, so without this the answer of the previous row would
        // decide the next one.
        Motor::Preferences::DeleteAll();
        Motor::Application::Instance().Version = "3.0";
        StartWith({{"app", Dictionary({{"ratingsPromptEnabled", "true"}})}});
        // Forcing the prompt avoids the waits, so that each row begins with its answer.
        RatingsPromptManager::Show(true);
        world.Step();
        Dialog().Answer(answer.Thoughts, answer.Rate);
        // 2200 seconds exceed the twenty minutes in the app, the fifteen between prompts and the
        // two after launch, which leaves the answer as the only thing that can refuse.
        world.Step(2200);
        EXPECT_EQ(Prompts(), answer.ThisVersion) << answer.Thoughts << " " << answer.Rate;

        // The version changes without a restart, so the check has to compare with the current one
        // at each call.
        Motor::Application::Instance().Version = "4.0";
        EXPECT_EQ(RatingsPromptManager::CanShowPopupForThisVersion(), answer.LaterVersions)
            << answer.Thoughts << " " << answer.Rate;
    }
}

TEST_F(RatingsPromptTest, OnlyTheTextTrueEnablesItButAForcedPromptAlwaysComes) {
    // A boolean true and the number 1 must not pass for the text "true".
    for (const Base::Variant& enabled : {Base::Variant(true), Base::Variant("yes"), Base::Variant(1)}) {
        world.Restart();
        StartWith(
            {{"app", Dictionary({{"ratingsPromptEnabled", enabled}, {"ratingsPromptFirstMessageEnabled", "no"}})}});
        // Long enough for every wait, so the refusal below comes from the setting.
        world.Step(2200);
        EXPECT_FALSE(Prompts());
        RatingsPromptManager::Show(true);
        world.Step();
        EXPECT_THAT(Dialog().Shown, ElementsAre(false)) << "and without the first question";
    }
}

class VersionCheckTest : public PromptsTest {
protected:
    // There is no host whose reply would announce the configuration, so it is posted by hand. The
    // client is the sender, so StartWith must come first.
    static void ConfigurationArrives() {
        ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(Ondrel::ConfigurationLoadedNotification,
                                                                            Ondrel::Instance());
    }
};

TEST_F(VersionCheckTest, ACriticalExpiryLeavesOnlyTheUpdateAndQuits) {
    StartWith({{"expired", Dictionary({{"critical", "true"}})}});
    ConfigurationArrives();
    world.Step();
    ASSERT_EQ(Alerts().Shown.size(), 1u);
    // This refers to an element of Shown, so it is read before further steps could add another
    // alert.
    const Platform::Alert& alert = Alerts().Shown[0];
    EXPECT_EQ(alert.Title, "Update Required");
    EXPECT_EQ(alert.Message, "There is an important update available for this application. You need to update now.");
    EXPECT_THAT(alert.Buttons, ElementsAre("Install Update Now"));

    Alerts().Press(0);
    // The press plays out over steps: the link is checked after the first and the quit request
    // after the second, so the store page is opened before the game ends.
    world.Step();
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=com.example.hearts"));
    world.Step();
    EXPECT_TRUE(Motor::Engine::Instance().QuitRequested());
}

TEST_F(VersionCheckTest, AnExpiryThatIsNotCriticalCanBeDismissedAndIsLookedForOnce) {
    // An empty section is already an expiry; its presence counts, and the texts fall back to
    // defaults.
    StartWith({{"expired", Dictionary({})}});
    EXPECT_NE(VersionManager::Instance(), nullptr);
    ConfigurationArrives();
    // The manager goes away once it has looked at the first configuration, so the second
    // notification finds nobody to show another alert.
    EXPECT_EQ(VersionManager::Instance(), nullptr);
    ConfigurationArrives();
    world.Step();
    ASSERT_EQ(Alerts().Shown.size(), 1u) << "only the first configuration counts";
    const Platform::Alert& alert = Alerts().Shown[0];
    EXPECT_EQ(alert.Title, "Update Available");
    EXPECT_EQ(alert.Message, "There is an update available for this application.");
    EXPECT_THAT(alert.Buttons, ElementsAre("Install Update Now", "Continue"));

    // Button 1 is "Continue": it neither opens a link nor quits.
    Alerts().Press(1);
    world.StepFrames(2);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(Motor::Engine::Instance().QuitRequested());
}

TEST_F(VersionCheckTest, TextsComeInTheDevicesLanguageAndTheUpdateGoesWhereItSays) {
    // "fr-FR" has no text of its own and takes "fr", while "de" has none at all and falls back to
    // "en".
    for (const auto& [language, title] : {std::pair("fr-FR", "B"), std::pair("de", "A")}) {
        world.Restart();
        Motor::Application::Instance().Device.Language = language;
        // A plain text such as the message serves every language, and a button title that is a
        // number is ignored in favour of the default.
        StartWith({{"expired", Dictionary({{"title", Dictionary({{"en", "A"}, {"fr", "B"}})},
                                           {"message", "Please update."},
                                           {"buttonTitle", 5},
                                           {"url", "https://example.com/update?a=1;b"}})}});
        ConfigurationArrives();
        world.Step();
        ASSERT_EQ(Alerts().Shown.size(), 1u);
        EXPECT_EQ(Alerts().Shown[0].Title, title) << language;
        EXPECT_EQ(Alerts().Shown[0].Message, "Please update.");
        EXPECT_THAT(Alerts().Shown[0].Buttons, ElementsAre("Install Update Now", "Continue"));
        Alerts().Press(std::nullopt);
        world.Step();
        EXPECT_THAT(Opened(), ElementsAre("https://example.com/update?a=1;b")) << "the back key counts as the update";
    }
}

/// A link that the server names but which does not lead to the web.
class UpdateLinkTest : public VersionCheckTest, public testing::WithParamInterface<const char*> {};

// The values fail in different ways: a local file, a scheme other than the web's, no scheme at
// all, and a web scheme with an empty host.
INSTANTIATE_TEST_SUITE_P(NotOnTheWeb, UpdateLinkTest,
                         testing::Values("file:///home/player/run.desktop", "quib://update", "not a link",
                                         "https:///update"));

TEST_P(UpdateLinkTest, OpensTheStorePageInstead) {
    StartWith({{"expired", Dictionary({{"url", GetParam()}})}});
    ConfigurationArrives();
    world.Step();
    // The link is judged when the update is chosen; the alert itself appears as usual.
    Alerts().Press(0);
    world.Step();
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=com.example.hearts"));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("The update link is not a web address; opening the store page instead"));
}

struct ExpiryObserver : Base::Trackable {
    void Note(const ::Zarel::Util::Notification& note) {
        // Copied, because the test looks at the entries after the notification has been delivered.
        UserInfo = *note.UserInfo;
        auto* result = note.UserInfo->At(VersionManager::DialogResultKey).AsObject().As<VersionManager::DialogResult>();
        // Answers "cancel" first and "update" second. If the second still counted, it would open
        // the store page, which the test rules out.
        result->Invoke(1);
        result->Invoke(0);
    }
    Base::Dictionary UserInfo;
};

TEST_F(VersionCheckTest, AnObserverThatAnswersShowsItsOwnDialogInstead) {
    // Must be registered before the configuration arrives; an observer that answers during the
    // notification is what suppresses the built-in alert.
    ExpiryObserver observer;
    ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&observer, &ExpiryObserver::Note,
                                                                   VersionManager::VersionExpiredNotification);
    StartWith({{"expired", Dictionary({{"cancelTitle", "Later"}})}});
    ConfigurationArrives();
    world.Step();
    EXPECT_TRUE(Alerts().Shown.empty());
    EXPECT_TRUE(Opened().empty()) << "only the first answer acts";
    // The configuration names only a cancel title, so the remaining entries show the defaults,
    // with critical as false.
    EXPECT_EQ(observer.UserInfo.At(VersionManager::CriticalExpirationKey), Base::Variant(false));
    EXPECT_EQ(observer.UserInfo.At(VersionManager::TitleKey), Base::Variant("Update Available"));
    EXPECT_EQ(observer.UserInfo.At(VersionManager::UpdateButtonKey), Base::Variant("Install Update Now"));
    EXPECT_EQ(observer.UserInfo.At(VersionManager::CancelButtonKey), Base::Variant("Later"));
}

TEST_F(VersionCheckTest, NothingIsShownWithoutAnExpiry) {
    // A text under "expired" is not a section and does not count as an expiry, unlike the empty
    // dictionary above.
    StartWith({{"app", Dictionary({})}, {"expired", "yes"}});
    ConfigurationArrives();
    world.StepFrames(2);
    EXPECT_TRUE(Alerts().Shown.empty());
}

}  // namespace
}  // namespace Zarel::Ondrel
