/*
 * Checks how a device's identity is cached and refreshed, how a worker thread obtains it, and how
 * a launch turns a device into a test device. Identity answers come from a
 * ScriptedDeviceIdentifier that a test installs after building its World and then changes between
 * calls. What a later call returns therefore shows whether the cache or the device was asked.
 */
#include "backend/identity/DeviceUID.h"
#include "backend/identity/TestDevice.h"
#include "engine/core/Application.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceIdentifier.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using namespace Zarel::Ondrel;
using Testing::ScriptedDeviceIdentifier;

TEST(DeviceIdentity, IsKeptFromWhenItIsKnownUntilItIsRefreshed) {
    Testing::World world;
    auto& device = ScriptedDeviceIdentifier::Install();
    // An unknown identity is not cached: the call below finds nothing, yet the next one already
    // returns "first".
    device.Answer.reset();
    EXPECT_FALSE(DeviceUID::GetDeviceUIDNonBlocking());
    device.Answer = {.Id = "first", .OptedOut = true};
    EXPECT_EQ(DeviceUID::GetDeviceUIDNonBlocking(), (DeviceUID{.OptedOut = true, .ID = "first"}));
    device.Answer = {.Id = "second"};
    EXPECT_EQ(DeviceUID::GetCachedDeviceUID().ID, "first");

    DeviceUID::CacheDeviceUIDNow();
    EXPECT_FALSE(DeviceUID::HasCachedDeviceUID());
    EXPECT_EQ(device.Refreshes, 1);
    EXPECT_EQ(DeviceUID::GetCachedDeviceUID().ID, "second");

    // Entries split at their first colon, so "c:x:y" becomes c with "x:y". "b" and the empty text
    // have no colon and drop out, and the later "a:2" replaces "a:1".
    device.All = {"a:1", "b", "", "c:x:y", "a:2"};
    EXPECT_THAT(DeviceUID::GetAllDeviceIDs(), testing::ElementsAre(testing::Pair("a", "2"), testing::Pair("c", "x:y")));
}

TEST(DeviceIdentity, AWorkerWaitsForTheMainThreadsFetchAndHearsIfThatFails) {
    Testing::World world;
    Zarel::Util::ThreadingUtil::Instance();
    const auto askOnWorker = [&] {
        auto answer = std::async(std::launch::async, DeviceUID::GetCachedDeviceUID);
        // Polling through Await lets this thread go on serving the fetch the worker waits for; a
        // plain get() here would leave both waiting.
        EXPECT_TRUE(world.Await([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // get() rethrows what the worker threw, which is how the failure reaches EXPECT_THROW.
        return answer.get();
    };
    auto& device = ScriptedDeviceIdentifier::Install();
    device.Answer.reset();
    EXPECT_THROW(askOnWorker(), Base::InvalidOperationError);
    EXPECT_EQ(world.TakeErrors().size(), 1U);
    device.Answer = {.Id = "known"};
    EXPECT_EQ(askOnWorker().ID, "known");
}

TEST(DeviceIdentity, OnlyTheRightCodeMakesATestDeviceAndThenForGood) {
    Testing::World world;
    const auto launch = [&](std::string digest, std::string_view action, std::optional<std::string> code) {
        world.Restart();
        Platform::Settings::Instance().Set("CheatEnableCodeHashValue", digest);
        Motor::LaunchIntent& intent = Motor::Application::Instance().Launch;
        intent.Action = action;
        if (code)
            intent.Extras[std::string(TestDevice::CheatEnableCodeExtra)] = *code;
        return TestDevice::IsTestDevice();
    };
    const std::string digestOfAbc = "900150983CD24FB0D6963F7D28E17F72";
    EXPECT_FALSE(launch("", TestDevice::EnableCheatsAction, ""));
    EXPECT_FALSE(launch(digestOfAbc, TestDevice::EnableCheatsAction, "abd"));
    EXPECT_FALSE(launch(digestOfAbc, TestDevice::EnableCheatsAction, std::nullopt));
    EXPECT_FALSE(launch(digestOfAbc, "other", "abc"));
    EXPECT_TRUE(launch(digestOfAbc, TestDevice::EnableCheatsAction, "abc"));
    // No digest, code or matching action is given here, so the yes can only come from the launch
    // before. The refused launches must therefore run first.
    EXPECT_TRUE(launch("", "other", std::nullopt));
}

}  // namespace
