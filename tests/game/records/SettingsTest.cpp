/*
 * Checks what the game's settings answer on a first start, after a restart and when the stored
 * numbers fit no choice. Setters and getters meet in Motor::Preferences, so each test first builds
 * a world and then either goes through the setters or writes raw entries under the keys.
 */
#include "game/records/Settings.h"

#include "engine/audio/Audio.h"
#include "engine/preferences/Preferences.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

namespace {

using Style = GameRules::PassingStyle;

void ExpectDefaultChoices() {
    EXPECT_EQ(Settings::Difficulties[Settings::Difficulty()], "Medium");
    EXPECT_EQ(Settings::Rules(), (GameRules{100, Style::Alternate, false}));
}

TEST(Settings, StartFromTheDefaultsAndOutliveARestart) {
    Testing::World world;
    ExpectDefaultChoices();
    EXPECT_TRUE(Settings::SoundEnabled() && Settings::Animation());
    EXPECT_FALSE(Settings::ReadRules() || Settings::GamePlayed());

    Settings::SetRules({500, Style::Left, true});
    Settings::SetDifficulty(4);
    Settings::SetReadRules(true);
    Settings::SetSoundEnabled(false);
    EXPECT_EQ(Motor::Audio::MasterVolume(), 0);

    world.Restart();
    EXPECT_EQ(Settings::Rules(), (GameRules{500, Style::Left, true}));
    // The number of the choice is stored, not the points: 500 is kept as 3.
    EXPECT_EQ(Motor::Preferences::GetInt("gamePoints"), 3);
    EXPECT_EQ(Settings::Difficulty(), 4);
    EXPECT_TRUE(Settings::ReadRules() && Settings::Animation());
    EXPECT_FALSE(Settings::SoundEnabled() || Settings::GamePlayed());
}

TEST(Settings, CopeWithValuesOutsideTheirTables) {
    const Testing::World world;
    for (const int stored : {-1, 5}) {
        for (const char* key : {"difficulty", "gamePoints", "passing", "jackOfDiamonds", "animation"})
            Motor::Preferences::SetInt(key, stored);
        ExpectDefaultChoices();
        EXPECT_FALSE(Settings::Animation());
    }
    // 75 is not on offer and reads back as 50, not as the default of 100.
    Settings::SetGamePoints(75);
    EXPECT_EQ(Settings::GamePoints(), 50);
}

}  // namespace
