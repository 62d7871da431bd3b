#include "app/Wiring.h"
#include "base/crypto/SecureRandom.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Engine.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/records/Stats.h"
#include "game/table/GameController.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/base/PrivateMounts.h"
#include "support/engine/World.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"

#include <gmock/gmock.h>

#include <array>
#include <fstream>
#include <set>

namespace {

using Motor::Scene;
namespace fs = std::filesystem;
namespace Mounts = Testing::PrivateMounts;
namespace Constants = Zarel::Util::GameplayConfigurationConstantsManager;

enum class Damage { Emptied, Truncated, BitFlipped, Unwritable };
constexpr std::array DamageNames{"Emptied", "Truncated", "BitFlipped", "Unwritable"};

/// What the log must say in the life that finds a file so damaged: each error holds one of the texts, and each text is
/// in an error. "@" stands for the file's path.
using Errors = std::vector<std::string_view>;

/// A file that the program keeps, and what it says of each damage.
struct KeptFile {
    std::string_view Name;  ///< Below the home of the XDG directories.
    std::array<Errors, 4> ErrorsWhen;
    std::string_view Warning = {};  ///< Also logged when the file cannot be read, which is then set aside.
    int HandsKept = 2;              ///< The statistics that the next life finds, of the two hands played.
    bool Registers = false;         ///< A file that it could not take has the device register again.
    bool Rewritten = true;          ///< Playing on writes the file afresh, so the next life finds it whole.

    friend void PrintTo(const KeptFile& file, std::ostream* out) { *out << file.Name; }
};

const Errors None;
const Errors NotReplaced{"Cannot replace @"};
const Errors NotReplacedForAnObserver{"Exception raised during posting of notification", "Cannot replace @"};
const Errors AGraphUnread{"The stored object graph is unreadable"};
const Errors NotReadAsAGraph{"Error while loading", "The stored object graph is unreadable"};
const Errors NotForThisDevice{"Cached device ID does not match local device ID"};

const KeptFile Kept[] = {
    // A saved game is put in place on the thread of background writes, which logs what fails there.
    {"data/game.qmd", {NotReadAsAGraph, NotReadAsAGraph, NotReadAsAGraph, NotReplaced}},
    {"data/stats.qmd", {NotReadAsAGraph, NotReadAsAGraph, NotReadAsAGraph, NotReplaced}, {}, 1},
    {"config/preferences.json", {None, None, None, NotReplaced}, "The preferences in @ are damaged and were set aside"},
    {"config/device-id", {NotForThisDevice, NotForThisDevice, NotForThisDevice, None}, {}, 2, true},
    // A profile that cannot be read is set aside and starts empty, reminders are never read back, and a funnel that
    // cannot be read counts as empty: none of them is an error.
    {"data/profile.json", {None, None, None, NotReplaced}, "The profile in @ is damaged and was set aside"},
    {"data/reminders.json", {None, None, None, NotReplaced}},
    {"data/sentFunnel.txt", {None, None, None, NotReplaced}},
    {"data/inbox.json", {None, {"Invalid json string"}, None, {"Could not write inbox.json: Cannot replace @"}}},
    // Only the console writes a constants slot. One that cannot be read is logged as the exception alone, and the
    // defaults apply.
    {"data/GameplayConfigurationConstants1", {AGraphUnread, AGraphUnread, AGraphUnread, None}, {}, 2, false, false},
    // The cached configuration is only read at the verbose level, which is silent; the default takes its place.
    {"data/OndrelConfig.bytes", {None, None, None, NotReplacedForAnObserver}},
    {"data/RequestParameters.qmd",
     {None,
      {"QMLog:RequestParameters: Unable to read info from file", "The data ends in the middle of a value"},
      {"checksum failed for RequestParameters"},
      {"Error while saving RequestParameters: Cannot replace @"}}},
    {"data/appInstanceManager.qmd",
     {None,
      {"QMLog:AppInstanceManager: Unable to read info from file", "The data ends in the middle of a value"},
      {"checksum failed for AppInstanceManager: checksum failed for AppInstanceManager"},
      {"Error while saving AppInstanceManager: Cannot replace @"}}},
    // Its identifiers stand in strings, where a flipped bit goes unnoticed; an unread file is registered afresh.
    {"data/BrisvaleIds.json",
     {Errors{"QMLog: Unable to read info from file", "The file holds no JSON object"},
      Errors{"Invalid json string", "QMLog: Unable to read info from file", "The file holds no JSON object"}, None,
      None},
     {},
     2,
     true},
};

void Inflict(Damage damage, const fs::path& file) {
    const auto size = fs::file_size(file);
    switch (damage) {
    case Damage::Emptied: fs::resize_file(file, 0); break;
    case Damage::Truncated: fs::resize_file(file, size / 2); break;
    case Damage::BitFlipped: {
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        stream.seekg(static_cast<std::streamoff>(size / 2));
        const auto byte = static_cast<char>(stream.get() ^ 0x80);
        stream.seekp(static_cast<std::streamoff>(size / 2));
        stream.put(byte);
        break;
    }
    case Damage::Unwritable: Mounts::Freeze(file); break;
    }
}

/// The program as main() puts it together, with a stand-in for our backend, which has it keep the backend's files too.
class Program {
public:
    Program() {
        // Once the world has its services.
        server.emplace();
        server->Answer(Answer("sid=1"));
        Connect();
    }

    static Testing::BackendServer::Reply Answer(std::string cookie) {
        return {.AppConfig = std::pair(
                    7u, Testing::EncipheredAppConfig({{"app", std::make_shared<Base::Dictionary>()}}, std::nullopt)),
                .SetCookie = std::move(cookie)};
    }

    fs::path Home() const { return world.DataDirectory().parent_path(); }

    bool StartToTheMenu() {
        App::Wiring::Start();
        return world.StepUntil([] {
            const auto menu = Scene::Instance().FindComponent<MainMenuController>();
            return menu && menu->OnScreen;
        });
    }

    /// The first life of the program: it registers the device, hears from the backend, and plays a hand.
    void Begin() {
        ASSERT_TRUE(StartToTheMenu());
        ASSERT_TRUE(world.Await([&] { return !server->Sessions().empty() && !server->Registrations().empty(); }));
        ASSERT_NO_FATAL_FAILURE(PlayAHand());
        // As a tester would have it through the console.
        Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, 1);
        ASSERT_TRUE(Constants::SaveFile(1));
        world.Restart();
    }

    /// Resumes the game if the menu offers it, and plays up to the next hand.
    void PlayAHand() {
        ASSERT_NO_FATAL_FAILURE(SitDown());
        PlayOn();
    }

    /// At the table, from the menu.
    void SitDown() {
        world.StepFor(1);
        auto& menu = Scene::Instance().FindComponent<MainMenuController>()->Object();
        Testing::Finger(world).Tap(CanResume() ? *menu.Find("Saved/Resume") : *menu.Find("Play"));
        world.StepFor(1);
        if (const auto dialog = Scene::Instance().FindComponent<DialogController>()) {
            Testing::Finger(world).Tap(*dialog->Object().Find("Yes"));
            world.StepFor(1);
        }
        ASSERT_TRUE(Scene::Instance().FindComponent<GameController>());
    }

    void PlayOn() {
        Testing::ScriptedPlayer player(world);
        player.PlayHand();
        player.MakeMove();
        ASSERT_EQ(player.AwaitMove(), Testing::ScriptedPlayer::Move::Pass);
    }

    static bool CanResume() {
        const auto resume = Scene::Instance().FindComponent<MainMenuController>()->Object().Find("Saved/Resume");
        return resume && resume->ActiveInHierarchy();
    }

    /// The errors of this life so far are those that the texts describe, each of which is in one unless they are only
    /// allowed.
    void ExpectErrors(const Errors& expected, const fs::path& file = {}, bool allowedOnly = false) {
        std::vector<std::string> texts;
        for (const std::string_view text : expected)
            texts.push_back(Base::Replace(text, "@", file.string()));
        const std::vector<std::string> errors = world.TakeErrors();
        std::set<std::string> unseen(texts.begin(), texts.end());
        for (const std::string& error : errors) {
            bool described = false;
            for (const std::string& text : texts)
                if (error.find(text) != error.npos) {
                    described = true;
                    unseen.erase(text);
                }
            if (!described)
                ADD_FAILURE() << "Unexpected error: " << error;
        }
        for (const std::string& text : unseen)
            if (!allowedOnly)
                ADD_FAILURE() << "No error says: " << text;
    }

    void Connect() const {
        if (!server)
            return;
        server->Reconnect();
        server->ServeIdentities();
    }

    std::optional<Testing::BackendServer> server;
    Testing::World world{[this] {
        Connect();
        App::Wiring::Install();
        Testing::RecordingUrlOpener::Install();
    }};
};

/// The files that the program keeps after a life that registered the device, heard from the backend and played.
TEST(DamagedFiles, AreAllInTheTable) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.Begin());
    std::set<std::string> kept;
    for (const auto& entry : fs::recursive_directory_iterator(program.Home()))
        if (entry.is_regular_file())
            kept.insert(entry.path().lexically_relative(program.Home()).string());
    std::set<std::string> named;
    for (const KeptFile& file : Kept)
        named.emplace(file.Name);
    EXPECT_EQ(kept, named);
}

std::string_view FirstWords(std::string_view line) {
    return line.substr(0, line.find(','));
}

bool LeftTemporaries(const fs::path& home) {
    return std::ranges::any_of(fs::recursive_directory_iterator(home),
                               [](const fs::directory_entry& entry) { return entry.path().extension() == ".tmp"; });
}

/// A kill in the middle of a write leaves the new contents in a hidden temporary beside the file. The next start clears
/// them all away before it writes anything, and keeps every other file, however like theirs its name is.
TEST(DamagedFiles, WhatWritesCutShortByAKillLeftIsGoneAtTheNextStart) {
    Program program;
    Testing::World& world = program.world;
    ASSERT_NO_FATAL_FAILURE(program.Begin());
    std::vector<fs::path> left;
    for (const KeptFile& kept : Kept) {
        const fs::path file = program.Home() / kept.Name;
        left.push_back(file.parent_path() / ("." + Base::NewGuid() + ".tmp"));
        Base::WriteFileAtomically(left.back(), Base::ReadFile(file));
    }
    left.push_back(program.Home() / "cache" / ("." + Base::NewGuid() + ".tmp"));
    Base::WriteFileAtomically(left.back(), "half a bundle");
    const fs::path someones = program.Home() / "data" / (Base::NewGuid() + ".tmp");
    Base::WriteFileAtomically(someones, "not ours");

    world.Restart(Testing::World::Ending::Killed);
    for (const fs::path& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(Base::FileExists(someones));
    ASSERT_TRUE(program.StartToTheMenu());
    ASSERT_NO_FATAL_FAILURE(program.PlayAHand());
    world.Restart();
    program.ExpectErrors(None);
    EXPECT_EQ(Stats::Instance().HandsPlayed(), 2);
    for (const KeptFile& kept : Kept)
        EXPECT_TRUE(Base::FileExists(program.Home() / kept.Name)) << kept.Name;
}

/// The disk fills while a game is under way: every write that fails says so and leaves nothing behind, the game plays
/// on, and the files keep what was last written. Once there is room again, all is written as before.
void FillTheDiskInMidGame() {
    const Testing::TemporaryDirectory disk;
    Mounts::MountDisk(disk.Path(), 8 << 20);
    setenv("TMPDIR", disk.Path().c_str(), /*overwrite=*/1);
    {
        Program program;
        Testing::World& world = program.world;
        ASSERT_NO_FATAL_FAILURE(program.Begin());

        ASSERT_TRUE(program.StartToTheMenu());
        ASSERT_NO_FATAL_FAILURE(program.SitDown());
        Testing::ScriptedPlayer(world).MakeMove();
        const fs::path filler = Mounts::Fill(disk.Path());
        // A trip to the background has the backend answer, with a cookie to keep, while the disk is full.
        program.server->Answer(Program::Answer("sid=3"));
        const auto answers = [&] { return std::ranges::count(world.Messages(), "Client disconnected", FirstWords); };
        const auto answered = answers();
        Motor::Engine::Instance().SetPaused(true);
        Motor::Engine::Instance().SetPaused(false);
        ASSERT_TRUE(world.Await([&] { return answers() > answered; }));
        ASSERT_NO_FATAL_FAILURE(program.PlayOn());
        world.Restart();
        const Errors full{"No space left on device", "Exception raised during posting of notification"};
        Errors saving = full;
        saving.push_back("Cannot write @: No space left on device");
        program.ExpectErrors(saving, program.Home() / "data/game.qmd");
        EXPECT_FALSE(world.Logged(".tmp")) << "a failure names the file that was being written";
        EXPECT_FALSE(LeftTemporaries(program.Home()));

        // Still full: the game saved before the disk filled is there to resume.
        ASSERT_TRUE(program.StartToTheMenu());
        world.StepFor(1);
        EXPECT_TRUE(Program::CanResume());
        EXPECT_FALSE(world.Logged("Error while loading"));
        fs::remove(filler);
        ASSERT_NO_FATAL_FAILURE(program.PlayAHand());
        world.Restart();
        program.ExpectErrors(full, {}, /*allowedOnly=*/true);

        ASSERT_TRUE(program.StartToTheMenu());
        world.StepFor(1);
        EXPECT_TRUE(Program::CanResume());
        EXPECT_EQ(Stats::Instance().HandsPlayed(), 2) << "the first hand, and the second once it could be saved";
        world.Restart();
        program.ExpectErrors(None);
        EXPECT_FALSE(LeftTemporaries(program.Home()));
    }
    Mounts::Unmount(disk.Path());
}

/// A first start on a disk that is already full: nothing can be kept, each file says so, and the game is played all
/// the same. Once there is room, the next start keeps everything.
void StartOnAFullDisk() {
    const Testing::TemporaryDirectory disk;
    Mounts::MountDisk(disk.Path(), 8 << 20);
    setenv("TMPDIR", disk.Path().c_str(), /*overwrite=*/1);
    {
        Program program;
        Testing::World& world = program.world;
        const fs::path filler = Mounts::Fill(disk.Path());
        ASSERT_TRUE(program.StartToTheMenu());
        ASSERT_TRUE(world.Await([&] { return !program.server->Sessions().empty(); }));
        ASSERT_NO_FATAL_FAILURE(program.PlayAHand());
        world.Restart();
        program.ExpectErrors({"No space left on device", "Exception raised during posting of notification",
                              "Unable to copy default files: Cannot write @", "Error while saving IDs"},
                             program.Home() / "data/OndrelConfig.bytes");
        EXPECT_FALSE(LeftTemporaries(program.Home()));

        fs::remove(filler);
        ASSERT_TRUE(program.StartToTheMenu());
        EXPECT_FALSE(Program::CanResume()) << "nothing was saved";
        ASSERT_NO_FATAL_FAILURE(program.PlayAHand());
        world.Restart();
        ASSERT_TRUE(program.StartToTheMenu());
        world.StepFor(1);
        EXPECT_TRUE(Program::CanResume());
        EXPECT_EQ(Stats::Instance().HandsPlayed(), 1);
        world.Restart();
        program.ExpectErrors(None);
    }
    Mounts::Unmount(disk.Path());
}

TEST(DamagedFiles, AFullDiskFromTheFirstStart) {
    if (const auto refusal = Mounts::Refusal())
        GTEST_SKIP() << *refusal;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Mounts::Run(StartOnAFullDisk), testing::ExitedWithCode(0), "");
}

TEST(DamagedFiles, AFullDiskInMidGame) {
    if (const auto refusal = Mounts::Refusal())
        GTEST_SKIP() << *refusal;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Mounts::Run(FillTheDiskInMidGame), testing::ExitedWithCode(0), "");
}

class DamagedFile : public testing::TestWithParam<std::tuple<KeptFile, Damage>> {
protected:
    /// Damages the file after a first life, then starts the program and plays on, and then starts it once more.
    static void Live() {
        const auto& [kept, damage] = GetParam();
        Program program;
        Testing::World& world = program.world;
        ASSERT_NO_FATAL_FAILURE(program.Begin());
        const fs::path file = program.Home() / kept.Name;
        Inflict(damage, file);
        // A new cookie has the preferences written.
        program.server->Answer(Program::Answer("sid=2"));
        if (damage != Damage::Unwritable)
            world.Restart(Testing::World::Ending::Killed);

        SCOPED_TRACE("The life that finds the file " + std::string(DamageNames[static_cast<int>(damage)]));
        ASSERT_TRUE(program.StartToTheMenu());
        ASSERT_NO_FATAL_FAILURE(program.PlayAHand());
        world.Restart();
        const Errors& expected = kept.ErrorsWhen[static_cast<int>(damage)];
        program.ExpectErrors(expected, file);
        if (!kept.Warning.empty() && damage != Damage::Unwritable) {
            const std::vector<std::string> lines = world.Messages(Motor::LogLevel::Warning);
            const std::string warning = Base::Replace(kept.Warning, "@", file.string());
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) {
                return line.find(warning) != line.npos;
            })) << warning;
            EXPECT_TRUE(Base::FileExists(file.string() + ".damaged")) << "kept for whoever wants to look at it";
        }
        EXPECT_EQ(program.server->Registrations().size(), kept.Registers && !expected.empty() ? 2 : 1);

        if (damage == Damage::Unwritable)
            Mounts::Unmount(file);

        SCOPED_TRACE("The life after it");
        ASSERT_TRUE(program.StartToTheMenu());
        world.StepFor(1);
        EXPECT_TRUE(Program::CanResume());
        EXPECT_EQ(Stats::Instance().HandsPlayed(), kept.HandsKept);
        world.Restart();
        program.ExpectErrors(kept.Rewritten || damage == Damage::Unwritable ? None : expected, file);
    }
};

TEST_P(DamagedFile, StartsAndPlaysOn) {
    if (std::get<Damage>(GetParam()) != Damage::Unwritable)
        return Live();
    if (const auto refusal = Mounts::Refusal())
        GTEST_SKIP() << *refusal;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Mounts::Run(Live), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(App, DamagedFile,
                         testing::Combine(testing::ValuesIn(Kept),
                                          testing::Values(Damage::Emptied, Damage::Truncated, Damage::BitFlipped,
                                                          Damage::Unwritable)),
                         [](const testing::TestParamInfo<DamagedFile::ParamType>& info) {
                             std::string name(std::get<KeptFile>(info.param).Name);
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name + '_' + DamageNames[static_cast<int>(std::get<Damage>(info.param))];
                         });

}  // namespace
