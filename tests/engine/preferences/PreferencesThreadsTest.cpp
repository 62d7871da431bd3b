#include "engine/preferences/Preferences.h"

#include "base/Services.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

#include <thread>

namespace Motor {
namespace {

/// A service whose making reads a preference, as the game's clocks and counters do.
struct ReadsPreferences {
    ReadsPreferences() : Value(Preferences::GetInt("value")) {}
    int Value;
};

// The thread sanitizer reports the two locks taken in both orders, whether or not the threads happen to meet.
TEST(PreferencesThreadsTest, SavingAndMakingAServiceThatReadsPreferencesTakeTheLocksInOneOrder) {
    Testing::World world;
    std::thread saver([] {
        Preferences::SetInt("value", 3);
        Preferences::Save();
    });
    saver.join();
    std::thread maker([] { EXPECT_EQ(Base::Services::Get<ReadsPreferences>().Value, 3); });
    maker.join();
}

}  // namespace
}  // namespace Motor
