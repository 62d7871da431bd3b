/*
 * Feeds links to the recovery manager through Oskarn and checks the alerts the player gets and the
 * game that is left afterwards. The fixture swaps the download hook for one that calls back before
 * it returns, with whatever answer and error the test has set, so a recovery has run its course
 * when Open returns. Tests that need a download to throw or to stay open put in a hook of their
 * own. The save manager, where a test wants one, is created before DoInitialization, and links are
 * opened after it.
 */
#include "base/Errors.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/record/SaveRecordFormat.h"
#include "saving/recovery/RecoveryManager.h"
#include "support/engine/World.h"
#include "support/saving/SampleGame.h"
#include "support/saving/SampleSync.h"

#include <gmock/gmock.h>

namespace Zarel::Saving {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Keeps the alerts it is asked to show, and counts those without OK that are still up.
struct RecordingDisplayer : Util::AlertDisplayer {
    std::vector<std::string> Shown;
    std::vector<Base::Action> Dismissed;
    int Up = 0;

    // An alert with OK gets an empty handle and is not counted. One without OK gets the new count
    // as its handle: the first loading alert gets 1, and a second opened while the first is up
    // gets 2.
    Handle DisplayAlert(const std::string& message, const std::string& title, Base::Action dismissed,
                        bool showOK) override {
        Shown.push_back(title + (showOK ? "" : " (no OK)") + ": " + message);
        Dismissed.push_back(std::move(dismissed));
        if (showOK)
            return {};
        ++Up;
        return Up;
    }
    // The handle's value is not compared, so the count tells how many alerts are still up but not
    // which. The empty handle of an alert with OK changes nothing.
    void DismissAlert(const Handle& alert) override {
        if (alert.has_value())
            --Up;
    }
};

/// Its sign-in ends when the test says so.
struct SlowAccounts final : IdentityProvider {
    // Declaring Login() below would hide the base's overload that takes a callback, which the test
    // calls with nullptr. The using line brings it back and makes LoginFinished callable from the
    // test.
    SlowAccounts() : IdentityProvider("slow", "Slow", "slow") {}
    using IdentityProvider::Login, IdentityProvider::LoginFinished;
    // Doing nothing here is what keeps the sign-in pending until LoginFinished is called.
    void Login() override {}
    void RestorePreviousSession() override {}
    void Logout() override {}
    std::string Identity() const override { return "ada"; }
    std::string HumanReadableIdentity() const override { return "Ada"; }
    std::string Token() const override { return {}; }
};

class RecoveryTest : public testing::Test {
protected:
    RecoveryTest() {
        Util::ThreadingUtil::Instance();
        Testing::UseSampleConfiguration();
        recovery.MessageDisplayer = &displayer;
        recovery.HowToLogInMessage = "Sign in from the menu.";
        RecoveryHooks::Instance().TransferFromServer = [this](const std::string& code,
                                                              const RecoveryHooks::TransferCallback& callback) {
            codes.push_back(code);
            EXPECT_EQ(displayer.Up, 1) << "the loading alert is up";
            // Both values go out as they stand at the time of the call, so a test sets them before
            // it opens the link.
            callback(answer, error);
        };
        RecoveryHooks::Instance().OpenStore = [this] { ++storeOpened; };
    }

    void Open(const std::string& code) { Util::Oskarn::Instance().OnHandleURL("brisvalesoftware://recovery?" + code); }

    // An empty account leaves all three identity fields empty, which is a game linked to nobody.
    // Versions pack their parts in pairs of digits, so 10000 is 1.0.0 and 20000 is 2.0.0.
    static std::string RecordOf(int hands, int minAppVersion = 10000, const std::string& account = "") {
        Testing::SampleSaveGame game;
        game.GameData().HandsPlayed = hands;
        game.Identity() = {account.empty() ? "" : "sample", account, account.empty() ? "" : "Bob"};
        return SaveRecordFormat().SaveRecord(*game.ToMainData(Metadata(minAppVersion, minAppVersion)));
    }

    // The world has to be declared first: the displayer and the manager are added to it and held
    // as references, and the constructor body then uses both.
    Testing::World world{&Testing::RegisterSampleGame};
    RecordingDisplayer& displayer = world.Add<RecordingDisplayer>();
    RecoveryManager& recovery = world.Add<RecoveryManager>();
    std::optional<Base::Bytes> answer;
    TransferError error;
    std::vector<std::string> codes;
    int storeOpened = 0;
};

// Of the launch link, the link without a code and the link of another scheme, exactly one may
// raise an alert, and no loading alert may come before it.
TEST_F(RecoveryTest, WithoutASaveManagerALinkEndsInAnAlertAndNoDownload) {
    Util::Oskarn::Instance().LastHandledURL = "brisvalesoftware://recovery?launch";
    recovery.DoInitialization();
    Open("");
    Util::Oskarn::Instance().OnHandleURL("other://recovery?code");
    EXPECT_TRUE(codes.empty());
    EXPECT_THAT(displayer.Shown, ElementsAre("Unknown Error: An unknown error has occurred. Please try again later or "
                                             "contact support for more assistance."));
}

TEST_F(RecoveryTest, ExplainsEachOutcomeInOneAlert) {
    Testing::SampleSaveManager& saves = Testing::SampleSaveManager::Create(std::make_unique<LocalFileSaveBacking>());
    recovery.DoInitialization();
    // Clearing the list first makes index 0 the loading alert and index 1 the outcome. The list is
    // returned as a copy, so it can be indexed straight from the call.
    const auto shown = [this](const std::string& code) {
        displayer.Shown.clear();
        Open(code);
        EXPECT_EQ(displayer.Up, 0) << "the loading alert is gone";
        return displayer.Shown;
    };

    error = {TransferError::Type::ServerError, "gone"};
    EXPECT_THAT(shown("a"), ElementsAre("Data Recovery (no OK): Loading...",
                                        "No Data: The game data you are trying to load does not exist or is expired."));
    error = {TransferError::Type::NetworkError, ""};
    EXPECT_THAT(shown("b")[1], HasSubstr("Network Error: A network error has occurred."));

    // The network error set above is still passed along, so from here on the outcomes also show
    // that data, once present, is judged by its content and not by the error.
    answer = Base::ToBytes(RecordOf(3, 10000, "bob"));
    EXPECT_THAT(shown("c")[1], "Sign in to restore: This data is associated with the account for Bob. You must sign "
                               "into this account before you can load this recovery data. Sign in from the menu.");
    answer = Base::ToBytes(RecordOf(3, 20000));
    EXPECT_THAT(shown("d")[1], HasSubstr("Upgrade Required.: You must upgrade"));
    // Runs the action of the latest alert as if the player had closed it. Dismissed is not cleared
    // between links, hence back().
    displayer.Dismissed.back()();
    EXPECT_EQ(storeOpened, 1);
    // The byte 0xff cannot occur in UTF-8, while the next answer is readable text that is no
    // record. The two get different messages.
    answer = Base::ToBytes(std::string("Mk01a\xff"));
    EXPECT_THAT(shown("e")[1], HasSubstr("Decoding Error: The data returned by the server could not be decoded."));
    answer = Base::ToBytes(std::string("not a record"));
    EXPECT_THAT(shown("f")[1], "Decoding Error: The data returned by the server is corrupt. (2) Please try again or "
                               "contact support for more assistance.");
    world.TakeErrors();

    // Data of no account, with nobody signed in, is restored without a word.
    answer = Base::ToBytes(RecordOf(4));
    EXPECT_THAT(shown("g"), ElementsAre("Data Recovery (no OK): Loading..."));
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 4);
    EXPECT_THAT(codes, ElementsAre("a", "b", "c", "d", "e", "f", "g"));
    // Runs past the eight seconds after which synchronisations that the local file cannot make are
    // given up.
    world.StepFor(9);
}

TEST_F(RecoveryTest, ADownloadThatCannotStartEndsInAnAlertAndLeavesTheGameAsItWas) {
    Testing::SampleSaveManager& saves = Testing::SampleSaveManager::Create(std::make_unique<LocalFileSaveBacking>());
    recovery.DoInitialization();
    saves.CurrentSaveGame().GameData().HandsPlayed = 7;
    // The callback is never called here, so the loading alert can come down only if the manager
    // deals with the exception itself.
    RecoveryHooks::Instance().TransferFromServer = [](const std::string&, const RecoveryHooks::TransferCallback&) {
        throw Base::IOError("No socket to be had");
    };

    Open("a");
    EXPECT_EQ(displayer.Up, 0) << "the loading alert is gone";
    EXPECT_THAT(displayer.Shown, ElementsAre("Data Recovery (no OK): Loading...",
                                             "Unknown Error: An unknown error has occurred. Please try again later or "
                                             "contact support for more assistance."));
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 7);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("No socket to be had")));
}

TEST_F(RecoveryTest, EachDownloadTakesDownItsOwnLoadingAlert) {
    Testing::SampleSaveManager::Create(std::make_unique<LocalFileSaveBacking>());
    recovery.DoInitialization();
    std::vector<RecoveryHooks::TransferCallback> answers;
    RecoveryHooks::Instance().TransferFromServer = [&answers](const std::string&,
                                                              const RecoveryHooks::TransferCallback& callback) {
        // The callback arrives by reference, so it is copied to be called after the hook has
        // returned.
        answers.push_back(callback);
    };

    // A second link before the first has its answer: both alerts go, whichever answer comes first.
    Open("a");
    Open("b");
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(displayer.Up, 2);
    // Answering the second link first takes the count from 2 to 1, and the first link's late
    // answer then takes it to 0.
    answers[1](std::nullopt, {TransferError::Type::ServerError, ""});
    EXPECT_EQ(displayer.Up, 1);
    answers[0](std::nullopt, {TransferError::Type::NetworkError, ""});
    EXPECT_EQ(displayer.Up, 0);
}

TEST_F(RecoveryTest, ALinkThatArrivesWhileSigningInWaitsAsItIs) {
    Testing::SampleSaveManager::Create(std::make_unique<LocalFileSaveBacking>());
    SlowAccounts slow;
    // The sign-in has to be under way before the recovery manager starts and the link arrives, or
    // the link would be handled at once.
    slow.Login(nullptr);
    world.StepFrames(2);
    recovery.DoInitialization();
    Open("parked");
    EXPECT_TRUE(codes.empty());

    // Another link moves the hub on; the parked one is still the one handled, once.
    Util::Oskarn::Instance().OnHandleURL("quibhearts://promo/welcome");
    error = {TransferError::Type::ServerError, ""};
    // An empty error ends the sign-in. The parked link is then downloaded within the next frames,
    // and the server error set above closes that download.
    slow.LoginFinished({});
    world.StepFrames(3);
    EXPECT_THAT(codes, ElementsAre("parked"));
}

}  // namespace
}  // namespace Zarel::Saving
