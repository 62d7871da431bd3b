/*
 * Checks that preferences outlast restarts, kills, failed writes and damaged files. The tests set
 * values or spoil the file, end the run through the world's Restart, either in order or as a kill,
 * and read back what the next run finds. Some also look at the file on disk, or put something else
 * in its place.
 */
#include "engine/preferences/Preferences.h"

#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

using Ending = Testing::World::Ending;

class PreferencesTest : public testing::Test {
protected:
    Testing::World world;
    const std::filesystem::path file = Application::Instance().Directories().Config / "preferences.json";
};

TEST_F(PreferencesTest, ValuesKeepTheirKindOverARestartInAPrivateFile) {
    Preferences::SetInt("points", -100);
    Preferences::SetString("name", "Zoë \"7\"\n");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Preferences::DeleteKey("never there");
    world.Restart();

    EXPECT_EQ(Preferences::GetInt("points"), -100);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"7\"\n");
    // A value of the other kind is not converted; the default given is returned.
    EXPECT_EQ(Preferences::GetInt("name", 5), 5);
    EXPECT_EQ(Preferences::GetString("points", "none"), "none");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);

    Preferences::DeleteAll();
    world.Restart();
    EXPECT_FALSE(Preferences::HasKey("points"));
}

TEST_F(PreferencesTest, AChangeSurvivesAKillAfterASecondOrOncePaused) {
    // Changes that keep coming do not put the write off.
    for (int frame = 1; frame <= 60; ++frame) {
        Preferences::SetInt("dragged", frame);
        world.Step();
    }
    world.Restart(Ending::Killed);
    // Which of the 60 changes was written last depends on timing, so any value above the default
    // of 0 will do.
    EXPECT_GT(Preferences::GetInt("dragged"), 0);

    Preferences::SetInt("before", 1);
    Engine::Instance().SetPaused(true);
    EXPECT_THAT(Base::ReadTextFile(file), testing::HasSubstr("before"));
    // No step follows, so while paused a change has to reach the disk without waiting for a frame.
    Preferences::SetInt("during", 2);
    world.Restart(Ending::Killed);
    EXPECT_EQ(Preferences::GetInt("during"), 2);
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedOnceAndTriedAgainByTheNextSave) {
    Preferences::SetInt("kept", 1);
    // A directory in the file's place makes the write fail; three seconds leave time for more than
    // one attempt.
    std::filesystem::create_directory(file);
    world.StepFor(3);
    EXPECT_EQ(world.TakeErrors().size(), 1u);

    std::filesystem::remove(file);
    Preferences::Save();
    world.Restart(Ending::Killed);
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheDefaultsApply) {
    const std::string_view damages[] = {"",
                                        "[]",
                                        R"({"version": 1, "values": {"a": 1)",
                                        R"({"version": 2, "values": {"a": 1}})",
                                        R"({"version": 1, "values": {"a": 1, "b": []}})",
                                        R"({"version": 1, "values": {"a": 1, "b": 4294967296}})"};
    for (const std::string_view damaged : damages) {
        world.Restart();
        // Written after the restart and before the first read, for the file is read when a value
        // is first asked for.
        Base::WriteFileAtomically(file, damaged);
        // The entry a is sound in several of them, but one bad neighbour spoils the whole file,
        // such as 4294967296, which is 2 to the 32nd and too large for a 32-bit int.
        EXPECT_EQ(Preferences::GetInt("a", 7), 7) << damaged;
        EXPECT_EQ(Base::ReadTextFile(file.string() + ".damaged"), damaged);
    }
    // The two before the newest are kept too, and each older one went with a line in the log.
    EXPECT_EQ(Base::ReadTextFile(file.string() + ".damaged.1"), damages[4]);
    EXPECT_EQ(Base::ReadTextFile(file.string() + ".damaged.2"), damages[3]);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged.3"));
    const std::string deleting = "Deleting " + file.string() + ".damaged.2, the oldest copy of a damaged file";
    // Six files were damaged and three copies are kept, so the first three were deleted, with one
    // message each.
    EXPECT_EQ(std::ranges::count_if(world.Messages(LogLevel::Warning),
                                    [&](const std::string& line) { return line.starts_with(deleting); }),
              3);
}

}  // namespace
}  // namespace Motor
