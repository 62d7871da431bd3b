/*
 * Exercises the screen that loads a saved game for repair, lets its amounts be edited, and then
 * puts it into the running game or offers it for upload. A sample save manager backed by local
 * files supplies the record. The loaded game is static and so outlives any one screen: edits go to
 * it, not to the manager's current game, until it is explicitly loaded back. Tests therefore
 * create the manager first, load second and edit last. Others cover no manager, a manager of
 * another type, a record that cannot be read, and a game without an account.
 */
#include "base/Errors.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "support/console/ConsoleFixture.h"
#include "support/console/SampleRecoveryScreen.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using Saving::CurrencyType;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::SampleRecoveryScreen;
using testing::StartsWith;

class DataRecoveryScreen : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The sample types are registered by the base fixture, which is built before the sample
    // configuration is applied.
    DataRecoveryScreen() : ConsoleFixture(&Testing::RegisterSampleGame) { Testing::UseSampleConfiguration(); }

    Testing::SampleSaveManager& CreateManager(int version = Testing::SampleSaveManager::Version) {
        // The game is backed by local files; the version is the one the manager takes for the
        // running app.
        return Testing::SampleSaveManager::Create(std::make_unique<Saving::LocalFileSaveBacking>(), version);
    }
    // LoadedGame is null until a load has succeeded, so call this only after one. The reference is
    // to that load's game: fetch it again after loading another.
    static Testing::SampleSaveGame& Loaded() { return *SampleRecoveryScreen::LoadedGame(); }
    std::string Title() const { return gui.Texts(Kind::Window).at(0); }
    // The status is the second label of the screen; with a different screen on top this reads some
    // other text, or throws if there is just one label.
    std::string Status() const { return gui.Texts(Kind::Label).at(1); }
    void Type(const std::string& text, int field) {
        gui.Enter(text, field);
        world.StepFrames(2);
    }
    /// Loads the device's game and closes the screen that says it is linked to no account.
    void LoadLocalGame() {
        Press("Load data from local game");
        // A failed ASSERT leaves only this helper, not the calling test. It also means the game
        // must have no identity, since a signed-in one brings up no such screen.
        ASSERT_EQ(Title(), "Not signed into Facebook.");
        Press("Back");
    }
    // The amounts follow in the order drawn: 1 is the basic currency, 2 the premium one and 3 the
    // first inventory item, "hint".
    static constexpr int BasicField = 1;  // After the key.
};

TEST_F(DataRecoveryScreen, WithoutASaveManagerItSaysSoAndLoadsNothing) {
    Open(std::make_shared<SampleRecoveryScreen>());
    EXPECT_EQ(Title(), "Data Recovery");
    EXPECT_EQ(Status(), "Load data to begin.");
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Download data for above key", "Load data from local game", "Dismiss"));
    Press("Load data from local game");
    EXPECT_EQ(Status(), SampleRecoveryScreen::NoSaveManagerText);
    // A failed load must leave no half-filled game behind, which would make the buttons for loaded
    // data appear.
    EXPECT_EQ(SampleRecoveryScreen::LoadedGame(), nullptr);
    EXPECT_FALSE(gui.Shows("Load data into game"));
}

TEST_F(DataRecoveryScreen, TheLocalGameIsShownAndOutlivesTheScreen) {
    // Two digits each for the lower parts: 10203 is shown as 1.2.3.
    CreateManager(10203);
    Displayer& window = Open(std::make_shared<SampleRecoveryScreen>());
    Press("Load data from local game");
    EXPECT_EQ(Title(), "Not signed into Facebook.");
    EXPECT_THAT(gui.Texts(Kind::Label).at(0), StartsWith("This user is not signed into Facebook."));
    Press("Back");
    EXPECT_THAT(Status(), testing::MatchesRegex("Downloaded [0-9]+ bytes. \nDate Saved: [0-9]{2}/[0-9]{2}/[0-9]{4} "
                                                "[0-9]{2}:[0-9]{2}\nApp Version: 1.2.3\nDevice Name: Brisvale "
                                                "Software Support\n.*"));
    EXPECT_THAT(Status(), HasSubstr("USER IS NOT SIGNED IN TO FACEBOOK"));
    EXPECT_THAT(Status(), testing::Not(HasSubstr("UPGRADE")));
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Download data for above key", "Load data from local game", "Browse All Data...",
                            "Load data into game", "Upload...", "Dismiss"));
    // The empty first field is the key; then come both currencies and the inventory counts.
    EXPECT_THAT(gui.Texts(Kind::TextField), ElementsAre("", "100", "0", "3", "1", "0"));
    EXPECT_TRUE(gui.Shows("hint: Hint"));

    Press("Browse All Data...");
    EXPECT_EQ(Title(), "Currency Data");
    Press("Back");

    // A second screen on the same window, with no load of its own.
    window.PushScreen(std::make_shared<SampleRecoveryScreen>());
    world.Step();
    EXPECT_THAT(Status(), StartsWith("Date Saved: ")) << "A new screen finds the data loaded before";
    EXPECT_TRUE(gui.Shows("Load data into game"));
}

TEST_F(DataRecoveryScreen, ARecordThatThisAppCannotReadIsRefusedAndNothingIsLoaded) {
    // A manager whose records need a newer app than itself writes one that it refuses to read.
    Testing::SampleSaveManager::Create(std::make_unique<Saving::LocalFileSaveBacking>(), 10100, 10200);
    Open(std::make_shared<SampleRecoveryScreen>());
    Press("Load data from local game");
    EXPECT_THAT(Status(), testing::MatchesRegex("Downloaded data \\([0-9]+ bytes\\) has error: IncompatibleData"));
    EXPECT_EQ(SampleRecoveryScreen::LoadedGame(), nullptr);
    EXPECT_FALSE(gui.Shows("Load data into game"));
}

TEST(DataRecoveryStatus, VersionsAndWarnings) {
    // No screen is opened here, so a bare world with the sample types takes the place of the
    // fixture.
    Testing::World world{&Testing::RegisterSampleGame};
    Testing::SampleSaveGame game;
    const auto record = game.ToMainData(Saving::Metadata(20000, 20000));
    // The version handed in equals the record's 20000, and equality does not call for an upgrade;
    // 20001, one higher, does.
    EXPECT_THAT(SampleRecoveryScreen::StatusForRecord(*record, 20000),
                testing::AllOf(HasSubstr("\nApp Version: 2.0.0\n"), testing::Not(HasSubstr("UPGRADE"))));
    EXPECT_THAT(SampleRecoveryScreen::StatusForRecord(*record, 20001),
                HasSubstr("\n****IMPORTANT****:\n USER WILL BE REQUIRED TO UPGRADE UPON LOADING RECOVERY DATA.\n"));
    // With an identity set, the warning about the missing sign-in goes too, so no important notice
    // remains.
    game.Identity() = {"sample", "ada", "Ada"};
    const auto signedIn = game.ToMainData(Saving::Metadata(10203, 10000));
    EXPECT_THAT(SampleRecoveryScreen::StatusForRecord(*signedIn, 10000),
                testing::AllOf(HasSubstr("App Version: 1.2.3"), testing::Not(HasSubstr("IMPORTANT"))));
}

TEST_F(DataRecoveryScreen, BalanceEntriesApplyToTheAmountsFoundAtTheFirstEntryOfEachLoad) {
    Testing::SampleSaveManager& saves = CreateManager();
    // Makes the starting amounts 100 earned and 20 spent, a balance of 80. Loading takes the
    // manager's current game as it stands, without a separate save.
    saves.CurrentSaveGame().GameData().Currency.SetSpent(CurrencyType::Basic, 20);
    Open(std::make_shared<SampleRecoveryScreen>());
    LoadLocalGame();
    Saving::CurrencyData& record = Loaded().GameData().Currency;
    // Reads through the reference at each call, so it shows the amounts after the latest entry.
    const auto amounts = [&record] {
        return std::pair(record.GetEarned(CurrencyType::Basic), record.GetSpent(CurrencyType::Basic));
    };
    // Below the starting balance, spending is raised: 100 - 50 = 50 spent.
    Type("50", BasicField);
    EXPECT_EQ(amounts(), std::pair(100, 50));
    // Counted from the first amounts, 80 restores them exactly. Counted from the last entry, 100
    // earned and 50 spent, it would have raised earnings to 130.
    Type("80", BasicField);
    EXPECT_EQ(amounts(), std::pair(100, 20));
    // Above the starting balance, earnings are raised instead: 150 + 20 spent = 170.
    Type("150", BasicField);
    EXPECT_EQ(amounts(), std::pair(170, 20));
    Type("many", BasicField);
    Type("99999999999", BasicField);
    EXPECT_EQ(amounts(), std::pair(170, 20)) << "Neither a word nor a number out of range changes anything";
    EXPECT_EQ(saves.CurrentSaveGame().GameData().Currency.GetEarned(CurrencyType::Basic), 100)
        << "Only the loaded game is edited";

    // Another record: what the first held must not be written into it.
    saves.CurrentSaveGame().GameData().Currency.SetEarned(CurrencyType::Basic, 300);
    saves.CurrentSaveGame().GameData().Currency.SetSpent(CurrencyType::Basic, 0);
    LoadLocalGame();
    // Taken anew, because the second load replaced the game that record refers to.
    Saving::CurrencyData& second = Loaded().GameData().Currency;
    // The starting amounts are now 300 and 0, so 250 means 50 spent. Keeping those of the first
    // load would have written 250 + 20 = 270 earned.
    Type("250", BasicField);
    EXPECT_EQ(second.GetEarned(CurrencyType::Basic), 300);
    EXPECT_EQ(second.GetSpent(CurrencyType::Basic), 50);

    Type("5", BasicField + 2);
    EXPECT_EQ(Loaded().Inventory()["hint"], 5);
}

TEST_F(DataRecoveryScreen, TheReviewComparesWithTheRecordAsLoaded) {
    CreateManager();
    Open(std::make_shared<SampleRecoveryScreen>());
    LoadLocalGame();
    Press("Upload...");
    EXPECT_EQ(Title(), "Review Changes");
    // Nothing was edited, so there are no rows, though the upload button is still offered.
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre());
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Upload Modified Data Now", "Back", "Dismiss"));
    Press("Back");

    Type("7", BasicField + 1);
    // Opened twice, to show that the rows are built afresh and not added to those of the last
    // visit.
    for (int i = 0; i < 2; ++i) {
        Press("Upload...");
        const auto rows = gui.Texts(Kind::Label);
        ASSERT_EQ(rows.size(), 4u) << "However often it is opened";
        EXPECT_THAT(rows[0], StartsWith("CHANGED "));
        EXPECT_THAT(rows[0], HasSubstr("Premium"));
        // One change fills four labels: the heading that names the entry comes first, and an empty
        // one closes the group.
        EXPECT_EQ(rows[3], "");
        Press("Back");
    }

    // Without an account nothing is uploaded.
    Press("Upload...");
    Press("Upload Modified Data Now");
    EXPECT_EQ(Title(), "Not signed into Facebook.");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("Data without a Facebook sign in cannot be uploaded."));
}

TEST_F(DataRecoveryScreen, LoadingIntoTheGameHandsTheEditedRecordToTheSaveManager) {
    Testing::SampleSaveManager& saves = CreateManager();
    Open(std::make_shared<SampleRecoveryScreen>());
    LoadLocalGame();
    Type("400", BasicField);
    Press("Load data into game");
    // The manager takes the record over during later frames, not within the press itself.
    world.StepFrames(10);
    EXPECT_FALSE(saves.HasWaitingRecoveryData());
    // Read from the manager's game, not the loaded copy, so the edit must have made the whole
    // trip.
    EXPECT_EQ(saves.CurrentSaveGame().Currency().GetCurrency(CurrencyType::Basic).Balance(), 400);
    EXPECT_EQ(Title(), "Data Recovery");
}

/// The manager of another game, which puts this game's manager out of reach.
class OtherGamesSaveManager final : public Saving::AbstractSaveManager {
public:
    Saving::ISaveGameBase& CurrentSaveGameBase() override { Unused(); }
    Saving::SaveResult SaveData(bool, bool, bool, Saving::SyncListener) override { Unused(); }
    Saving::SaveBacking& Backing() const override { Unused(); }
    Saving::Error LoadRecoveryData(const std::string&, bool) override { Unused(); }
    std::optional<std::string> SaveCurrentDataToString() override { Unused(); }

private:
    // Being noreturn, it can stand as the whole body of functions that return a value or a
    // reference.
    [[noreturn]] static void Unused() { throw Base::InvalidOperationError("not this game's"); }
};

TEST_F(DataRecoveryScreen, DataLoadedBeforeTheManagerWentIsKeptButNothingIsEncodedOrSent) {
    Testing::SampleSaveManager& saves = CreateManager();
    saves.CurrentSaveGame().Identity() = {"sample", "ada", "Ada"};
    Displayer& window = Open(std::make_shared<SampleRecoveryScreen>());
    Press("Load data from local game");
    ASSERT_EQ(Title(), "Data Recovery") << "Signed in: nothing to explain";
    // Replaces the registered manager after the load; the loaded game is held elsewhere and stays.
    // The reference saves is not used from here on.
    Base::Services::Emplace<Saving::AbstractSaveManager, OtherGamesSaveManager>();

    Press("Load data into game");
    EXPECT_EQ(Status(), SampleRecoveryScreen::NoSaveManagerText);
    // The status text alone reports it: the other manager's throwing methods were not reached.
    EXPECT_TRUE(world.TakeErrors().empty());

    Press("Upload...");
    Press("Upload Modified Data Now");
    // Pressed twice on purpose: the message must be shown once, not once per press.
    Press("Upload Modified Data Now");
    EXPECT_EQ(Title(), "Review Changes") << "Nothing to upload, and no other screen";
    EXPECT_EQ(std::ranges::count(gui.Texts(Kind::Label), SampleRecoveryScreen::NoSaveManagerText), 1);
    Press("Back");

    window.PushScreen(std::make_shared<SampleRecoveryScreen>());
    world.Step();
    // The status of a new screen comes from the present state, and without a usable manager the
    // record cannot be encoded to describe it.
    EXPECT_EQ(Status(), SampleRecoveryScreen::NoSaveManagerText) << "Not the status of the last screen";
    EXPECT_TRUE(gui.Shows("Load data into game")) << "The data stay loaded";
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
