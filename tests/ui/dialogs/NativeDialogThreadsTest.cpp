/*
 * Shows two native dialogs from worker threads and checks that they wait for the world's frames
 * before they appear and are answered.
 */
#include "support/engine/World.h"
#include "support/platform/ScriptedAlerts.h"
#include "ui/dialogs/NativeDialog.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zarel::Util {
namespace {

TEST(NativeDialogThreads, AreShownAndAnsweredOnTheMainThread) {
    Testing::World world;
    auto& alerts = Testing::ScriptedAlerts::Install();
    std::vector<int> answers;
    // Takes no lock, so it depends on answers arriving on the main thread.
    const auto record = [&answers](int button) { answers.push_back(button); };
    {
        std::jthread first([&] { NativeDialog::Show("Old", "Update?", {"Later", "Now"}, record); });
        std::jthread second([&] { NativeDialog::Show("Old", "Sure?", {"No", "Yes"}, record); });
    }
    // Both threads were joined at the end of the block, so the requests have been made and are
    // waiting for a frame.
    EXPECT_TRUE(alerts.Shown.empty());

    world.StepFrames(2);
    ASSERT_EQ(alerts.Shown.size(), 2u);
    // Either thread may have come first, so the answers are checked by the order of the presses
    // and not by dialog.
    alerts.Press(1);
    alerts.Press(0);
    EXPECT_EQ(answers, (std::vector{1, 0}));
}

}  // namespace
}  // namespace Zarel::Util
