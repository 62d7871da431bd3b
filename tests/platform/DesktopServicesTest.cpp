#include "base/ScopeExit.h"
#include "base/io/Files.h"
#include "base/time/DateTime.h"
#include "engine/core/Application.h"
#include "engine/input/InputQueue.h"
#include "platform/Alerts.h"
#include "platform/DeviceIdentifier.h"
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
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(DeviceIdentifier::Instance().Identity()->Id, first);

    world.Restart();
    Base::WriteFileAtomically(Motor::Application::Instance().Directories().Config / "device-id", first.substr(9));
    EXPECT_THAT(DeviceIdentifier::Instance().PersistentId(), testing::AllOf(testing::Ne(first), testing::SizeIs(36)));
}

TEST(UrlOpener, PassesAWholeAddressAsOneArgumentAndLogsAFailure) {
    Testing::World world;
    const Testing::TemporaryDirectory tools;
    Base::WriteFileAtomically(tools / "xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.log\"\nexit 3\n");
    std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    const Base::ScopeExit restore([path = std::string(std::getenv("PATH"))] { setenv("PATH", path.c_str(), 1); });
    setenv("PATH", tools.Path().c_str(), 1);

    for (const char* url : {"--manual", "/etc/passwd", "mailto:a@b?subject=$(id) 'x';y"})
        UrlOpener::Instance().Open(url);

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
    Alerts::Instance().Show({"Second", "", {"OK"}}, [&](std::optional<int> button) {
        note(button);
        Alerts::Instance().Show({"Third", "", {"OK"}}, {});
    });

    world.Step();
    EXPECT_THAT(gui.Texts(Kind::Dialog), ElementsAre("First"));
    EXPECT_TRUE(gui.Shows("<b>As written</b>"));
    gui.Click("No");
    world.Step();

    Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
    Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
    world.StepFrames(4);
    EXPECT_THAT(answers, ElementsAre(1, std::nullopt));
    EXPECT_THAT(gui.Texts(Kind::Dialog), ElementsAre("Third"));

    gui.Click("OK");
    world.StepFrames(2);
    EXPECT_THAT(gui.Widgets(), testing::IsEmpty());
}

TEST(NotificationPlugin, KeepsWhatLiesAheadOverARestartAndSetsADamagedScheduleAside) {
    Testing::World world;
    const auto schedule = [] {
        NotificationPlugin& plugin = NotificationPlugin::Instance();
        plugin.Open();
        return &plugin;
    };
    const std::int64_t now = Base::DateTime::UtcNow().ToUnixMilliseconds();
    NotificationPlugin* plugin = schedule();
    plugin->ScheduleNotification(fmt::format(R"({{"id": 1, "fireDate": {}}})", now + 60'000));
    plugin->ScheduleNotification(fmt::format(R"({{"id": 2, "fireDate": {}}})", now - 1));
    plugin->ScheduleNotification("{\"id\": 3,");
    EXPECT_TRUE(world.Logged("not JSON"));
    plugin->SavePendingNotifications();

    world.Restart(Testing::World::Ending::Killed);
    plugin = schedule();
    EXPECT_EQ(plugin->GetPendingNotifications(), fmt::format(R"([{{"fireDate":{},"id":1}}])", now + 60'000));
    EXPECT_EQ(plugin->PopDeliveredNotification(), std::nullopt);

    const auto file = world.DataDirectory() / "notifications.json";
    Base::WriteFileAtomically(file, "{\"version\": 1, \"pending\": ");
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(schedule()->GetPendingNotifications(), "[]");
    EXPECT_TRUE(Base::FileExists(file.string() + ".damaged"));
}

}  // namespace
}  // namespace Platform
