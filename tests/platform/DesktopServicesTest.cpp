/*
 * Runs the platform services inside a Testing::World, which each test builds before it touches a
 * service, since the services are reached through Instance() and share that world's state. A
 * request is made, nothing may have been answered yet, then Step or StepFrames moves the world on
 * and the result is checked. What must outlast a run is checked by restarting the world, after
 * which the service is fetched through Instance() again. Dialogs are read and clicked through a
 * ScriptedGui, and failures that have no callback are looked for in the log.
 */
#include "base/ScopeExit.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "base/time/DateTime.h"
#include "engine/core/Application.h"
#include "engine/input/InputQueue.h"
#include "platform/AdMediation.h"
#include "platform/Alerts.h"
#include "platform/Consent.h"
#include "platform/CrashReporting.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Keyboard.h"
#include "platform/LocalProfile.h"
#include "platform/NotificationPackage.h"
#include "platform/NotificationPlugin.h"
#include "platform/UrlOpener.h"
#include "support/engine/ScriptedGui.h"
#include "support/engine/World.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace Platform {
namespace {

using testing::ElementsAre;

TEST(DeviceIdentifier, IsMadeOnceAndAgainOnlyIfItsFileIsDamaged) {
    Testing::World world;
    const std::string first = DeviceIdentifier::Instance().PersistentId();
    const auto file = Motor::Application::Instance().Directories().Config / "device-id";
    // The id is written in the background, so the file's permissions can be read, and the run
    // killed, only after the write has finished.
    Base::BackgroundWrites::AwaitAll();
    // It identifies the player to the backend, so no other user may read it.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(DeviceIdentifier::Instance().Identity()->Id, first);

    world.Restart();
    // Cutting nine characters off a 36-character id leaves 27, so the file exists but no longer
    // holds a whole id. It is damaged before the new run first asks for its id, which must then be
    // a fresh one of full length.
    Base::WriteFileAtomically(file, first.substr(9));
    EXPECT_THAT(DeviceIdentifier::Instance().PersistentId(), testing::AllOf(testing::Ne(first), testing::SizeIs(36)));
}

TEST(UrlOpener, PassesAWholeAddressAsOneArgumentAndLogsAFailure) {
    Testing::World world;
    const Testing::TemporaryDirectory tools;
    // The script puts brackets around each argument, so an address split in two would show up as
    // "[a][b]". It logs beside itself through $0, and exits with 3 so that the opener has a
    // failure to report.
    Base::WriteFileAtomically(tools / "xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.log\"\nexit 3\n");
    std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    // The old value is copied into a string because setenv may invalidate what getenv returned.
    // Being declared after tools, this guard runs first and PATH is back before the directory
    // object goes.
    const Base::ScopeExit restore([path = std::string(std::getenv("PATH"))] { setenv("PATH", path.c_str(), 1); });
    // With only this directory on PATH, the desktop's real xdg-open cannot be started by name.
    setenv("PATH", tools.Path().c_str(), 1);

    // The first two, one shaped like an option and one a bare path, must never reach the tool. The
    // third is full of shell syntax and must arrive unexpanded, as a single argument.
    for (const char* url : {"--manual", "/etc/passwd", "mailto:a@b?subject=$(id) 'x';y"})
        UrlOpener::Instance().Open(url);

    // The script runs as a process of its own, so this waits for the log instead of counting
    // frames. The script appends its arguments before it exits, so a failure taken from its exit
    // status comes after they are written.
    ASSERT_TRUE(world.Await([&] { return world.Logged("could not open"); }));
    EXPECT_EQ(Base::ReadTextFile(tools / "xdg-open.log"), "[mailto:a@b?subject=$(id) 'x';y]");
}

TEST(Alerts, ComeOneAfterAnotherAndAnswerWithTheButtonOrTheBackKey) {
    using Kind = Testing::ScriptedGui::Kind;
    Testing::World world;
    auto& gui = Testing::ScriptedGui::Install();
    std::vector<std::optional<int>> answers;
    const Alerts::Answer note = [&](std::optional<int> button) { answers.push_back(button); };
    Alerts::Instance().Show({"First", "<b>As written</b>", {"Yes", "No"}}, note);
    // The third alert is requested from inside the second one's answer, so the queue has to accept
    // a new entry while it is still delivering. The callbacks hold note and answers by reference,
    // and both must outlive the alerts.
    Alerts::Instance().Show({"Second", "", {"OK"}}, [&](std::optional<int> button) {
        note(button);
        Alerts::Instance().Show({"Third", "", {"OK"}}, {});
    });

    world.Step();
    // The second alert is already queued, but it stays hidden until the first has been answered.
    EXPECT_THAT(gui.Texts(Kind::Dialog), ElementsAre("First"));
    EXPECT_TRUE(gui.Shows("<b>As written</b>"));
    gui.Click("No");
    world.Step();

    Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
    Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
    world.StepFrames(4);
    // A button answers with its index, so "No" in {"Yes", "No"} gives 1. The Escape key picks no
    // button and gives an empty optional.
    EXPECT_THAT(answers, ElementsAre(1, std::nullopt));
    EXPECT_THAT(gui.Texts(Kind::Dialog), ElementsAre("Third"));

    // This alert was given an empty answer, so closing it must work with nobody to tell.
    gui.Click("OK");
    world.StepFrames(2);
    EXPECT_THAT(gui.Widgets(), testing::IsEmpty());
}

TEST(NotificationPlugin, KeepsWhatLiesAheadOverARestartAndSetsADamagedScheduleAside) {
    Testing::World world;
    // A restart calls for the instance to be fetched and opened again, so both steps are kept
    // together here.
    const auto schedule = [] {
        NotificationPlugin& plugin = NotificationPlugin::Instance();
        plugin.Open();
        return &plugin;
    };
    const std::int64_t now = Base::DateTime::UtcNow().ToUnixMilliseconds();
    NotificationPlugin* plugin = schedule();
    // Three cases follow: id 1 is due in 60 seconds and stays pending, id 2 was due a millisecond
    // ago, and the third is cut-off JSON that is logged and dropped.
    plugin->ScheduleNotification(fmt::format(R"({{"id": 1, "fireDate": {}}})", now + 60'000));
    plugin->ScheduleNotification(fmt::format(R"({{"id": 2, "fireDate": {}}})", now - 1));
    plugin->ScheduleNotification("{\"id\": 3,");
    EXPECT_TRUE(world.Logged("not JSON"));
    // The run is killed next, so the schedule is saved explicitly beforehand.
    plugin->SavePendingNotifications();

    world.Restart(Testing::World::Ending::Killed);
    plugin = schedule();
    // The comparison is exact: fireDate comes before id although it was passed after it, and the
    // overdue id 2 is absent.
    EXPECT_EQ(plugin->GetPendingNotifications(), fmt::format(R"([{{"fireDate":{},"id":1}}])", now + 60'000));
    EXPECT_EQ(plugin->PopDeliveredNotification(), std::nullopt);

    const auto file = world.DataDirectory() / "notifications.json";
    Base::WriteFileAtomically(file, "{\"version\": 1, \"pending\": ");
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(schedule()->GetPendingNotifications(), "[]");
    // The unreadable file is kept under a new name while the schedule starts again from an empty
    // list.
    EXPECT_TRUE(Base::FileExists(file.string() + ".damaged"));
}

TEST(AdMediation, HasNoAdsUntilATesterAsksForSamplesAndAnswersOnlyInALaterFrame) {
    Testing::World world;
    auto& gui = Testing::ScriptedGui::Install();
    AdMediation& ads = AdMediation::Instance();
    // Each event appends a word, so one string checks which events came, in what order and how
    // often.
    std::string heard;
    ads.AdReady += [&](const AdInfo&) { heard += "ready "; };
    ads.AdLoadFailed += [&](const AdError& error) { heard += fmt::format("failed {} ", error.Code); };
    ads.AdShowSucceeded += [&](const AdInfo&) { heard += "shown "; };
    ads.AdShowFailed += [&](const AdError&, const AdInfo&) { heard += "refused "; };
    ads.AdClosed += [&](const AdInfo&) { heard += "closed "; };

    // Asked for before the metadata is set, the test suite must not open; the same call further
    // down does open it.
    ads.LaunchTestSuite();
    ads.SetMetaData("is_test_suite", "enable");
    ads.Initialize("key");
    ads.LoadInterstitial();
    ads.ShowInterstitial("Between hands");
    EXPECT_EQ(heard, "");
    world.Step();
    // Both answers wait for the frame and come in the order of the calls: the load fails with 509,
    // then the show is refused.
    EXPECT_EQ(heard, "failed 509 refused ");
    EXPECT_THAT(gui.Widgets(), testing::IsEmpty());

    ads.LaunchTestSuite();
    world.Step();
    gui.Click("A sample");
    world.StepFrames(2);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial("Between hands");
    // Showing uses up the loaded ad at once, before a frame has drawn it, so it cannot be shown
    // twice.
    EXPECT_FALSE(ads.IsInterstitialReady());
    world.StepFrames(2);
    EXPECT_TRUE(gui.Shows("Between hands"));
    gui.Click("Close");
    world.StepFrames(2);
    EXPECT_EQ(heard, "failed 509 refused ready shown closed ");
}

TEST(Consent, AsksOnlyWhereTheRequestSaysTheLawRequiresIt) {
    Testing::World world;
    auto& gui = Testing::ScriptedGui::Install();
    Consent& consent = Consent::Instance();
    int answers = 0;
    const Consent::Done done = [&](const std::optional<std::string>& error) {
        EXPECT_FALSE(error);
        ++answers;
    };

    consent.Update({}, done);
    // No form is needed here, yet done must still be called, or a caller waiting for it would
    // never go on.
    consent.LoadAndShowFormIfRequired(done);
    EXPECT_EQ(answers, 0);
    world.StepFrames(2);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    EXPECT_THAT(gui.Widgets(), testing::IsEmpty());

    consent.Update({.DebugSettings = {.DebugGeography = ConsentDebugSettings::Geography::EuropeanEconomicArea}}, done);
    world.Step();
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    consent.LoadAndShowFormIfRequired(done);
    world.Step();
    gui.Click("No");
    world.StepFrames(2);
    // Two answers from before, one for the second Update and one for the form make four. Clicking
    // "No" still leads to Obtained, because the status records that the player answered, not what
    // the answer was.
    EXPECT_EQ(answers, 4);
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
}

TEST(Keyboard, IsAFieldInADialogThatConfirmsCancelsAndGivesWayToTheNext) {
    Testing::World world;
    auto& gui = Testing::ScriptedGui::Install();
    const auto first = Keyboard::Instance().Open({.Text = "Old", .Placeholder = "Your name"});
    world.Step();
    EXPECT_THAT(gui.Texts(Testing::ScriptedGui::Kind::Dialog), ElementsAre("Your name"));
    // The text and the click get separate frames, so the field has taken the text before OK
    // confirms it.
    gui.Enter("Mordecai");
    world.Step();
    gui.Click("OK");
    world.StepFrames(2);
    EXPECT_EQ(first->Status, TextEntry::State::Confirmed);
    EXPECT_EQ(first->Text, "Mordecai");
    EXPECT_THAT(gui.Widgets(), testing::IsEmpty());

    const auto second = Keyboard::Instance().Open({.Placeholder = "Code"});
    const auto third = Keyboard::Instance().Open({.Placeholder = "Other"});
    // Opening the third entry cancels the second within the call itself, without a frame, so only
    // "Other" ever appears.
    EXPECT_EQ(second->Status, TextEntry::State::Canceled);
    world.Step();
    EXPECT_THAT(gui.Texts(Testing::ScriptedGui::Kind::Dialog), ElementsAre("Other"));
    gui.Click("Cancel");
    world.StepFrames(2);
    EXPECT_EQ(third->Status, TextEntry::State::Canceled);
}

TEST(CrashReporting, AnswersInALaterFrameAndKeepsItsTokenUntilARefreshIsAskedFor) {
    Testing::World world;
    CrashReporting& reports = CrashReporting::Instance();
    std::vector<std::string> answers;
    const CrashReporting::Answer note = [&](const std::string& answer) { answers.push_back(answer); };
    reports.CheckAndFixDependencies(note);
    reports.GetInstallationId(note);
    reports.GetInstallationToken(/*forceRefresh=*/false, note);
    reports.GetInstallationToken(/*forceRefresh=*/false, note);
    EXPECT_THAT(answers, testing::IsEmpty());
    world.Step();
    // The lines below index into answers, so a wrong count has to end the test here.
    ASSERT_EQ(answers.size(), 4U);
    EXPECT_EQ(answers[0], CrashReporting::Available);
    EXPECT_EQ(answers[1], DeviceIdentifier::Instance().PersistentId());
    // Two unforced requests share one token; the forced one further down must bring a different
    // one.
    EXPECT_EQ(answers[2], answers[3]);

    reports.GetInstallationToken(/*forceRefresh=*/true, note);
    world.Step();
    EXPECT_NE(answers.back(), answers[2]);
    reports.Start();
    EXPECT_TRUE(world.Logged("Crash reporting: started"));
}

TEST(NotificationPackage, KeepsTheScheduleInAFileOnceAFrame) {
    Testing::World world;
    NotificationPackage& package = NotificationPackage::Instance();
    const auto file = world.DataDirectory() / NotificationPackage::FileName;
    package.Send({"Come back", "The cards miss you", "icon", Base::DateTime(2030, 1, 2, 3, 4, 5)}, "reminders");
    package.Send({"Still here", "", "icon", Base::DateTime(2030, 1, 3)}, "reminders");
    // Send only changes what is held in memory; the file is written when the frame runs, and
    // cancelling reaches it the same way.
    EXPECT_FALSE(Base::FileExists(file));
    world.Step();
    EXPECT_THAT(Base::ReadTextFile(file),
                testing::AllOf(testing::HasSubstr("\"2030-01-02T03:04:05\""), testing::HasSubstr("Still here")));

    package.CancelAllScheduled();
    world.Step();
    EXPECT_THAT(Base::ReadTextFile(file), testing::Not(testing::HasSubstr("Still here")));
}

TEST(LocalProfile, AnswersInALaterFrameAndKeepsTheBestScoreOverARestart) {
    Testing::World world;
    std::vector<std::string> answers;
    // Signing in belongs to a run, so it is repeated with a newly fetched instance after the
    // restart.
    const auto profile = [&answers] {
        LocalProfile& client = LocalProfile::Instance();
        client.Authenticate([&answers](bool success) { answers.push_back(fmt::format("signed in {}", success)); });
        return &client;
    };
    const GameServicesClient::ScoreAnswer noteScore = [&answers](std::optional<std::int64_t> score) {
        answers.push_back(score ? fmt::format("score {}", *score) : "no score");
    };
    LocalProfile* client = profile();
    client->ReportScore("wins", 3);  // Not signed in yet, so it is not kept.
    client->LoadPlayerScore("wins", noteScore);
    EXPECT_THAT(answers, testing::IsEmpty());
    world.Step();
    // The score was asked for before sign-in had been answered, yet its answer comes second and
    // finds nothing, as the 3 was dropped.
    EXPECT_THAT(answers, ElementsAre("signed in true", "no score"));

    client->ReportScore("wins", 5);
    client->ReportScore("wins", 4);
    // The lower 4 must not replace the 5, and the 5 must survive although no frame was stepped
    // between the report and the kill.
    world.Restart(Testing::World::Ending::Killed);
    answers.clear();
    client = profile();
    client->LoadPlayerScore("wins", noteScore);
    world.Step();
    EXPECT_THAT(answers, ElementsAre("signed in true", "score 5"));
}

}  // namespace
}  // namespace Platform
