/*
 * Drives the recovery screen through a scripted GUI while a loopback server plays the backend. A
 * test serves an answer for a path, opens the screen, enters a key, presses the download button
 * and steps frames until the expected text shows. What was loaded is then read through the static
 * SampleRecoveryScreen::LoadedGame(), and what was sent through the server's list of requests. The
 * answer has to be served before the press, and the errors that a download logs are taken at the
 * end of the test.
 */
#include "backend/Ondrel.h"
#include "backend/session/LifecycleHandler.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/record/SaveRecordFormat.h"
#include "support/backend/BackendServer.h"
#include "support/console/ConsoleFixture.h"
#include "support/console/SampleRecoveryScreen.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using Testing::BackendServer;
using testing::HasSubstr;
using Testing::SampleRecoveryScreen;
using testing::StartsWith;

/// The screen against a loopback backend, whose answers come back on the main thread some frames later.
class RecoveryTransfer : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The server member is built before this body runs, so it already exists when Ondrel is set
    // up.
    RecoveryTransfer() : ConsoleFixture(&Testing::RegisterSampleGame) {
        Testing::UseSampleConfiguration();
        Ondrel::Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
        Testing::SampleSaveManager::Create(std::make_unique<Saving::LocalFileSaveBacking>());
    }

    // Builds the bytes through the real save format, so a download is parsed just as a stored save
    // would be. The hands count is the value a test looks for after loading; an empty identity
    // gives a record without an account.
    static std::string RecordOf(const Saving::IdentityData& identity, int hands) {
        Testing::SampleSaveGame game;
        game.Identity() = identity;
        game.GameData().HandsPlayed = hands;
        return Saving::SaveRecordFormat().SaveRecord(*game.ToMainData(Saving::Metadata(10000, 10000)));
    }
    // Copies the segment and ends the body with a zero byte. The HTTP status is 200 even for a
    // refusal: segment 2 carries data, segment 1 an error text.
    void AnswerDownload(const Base::Bytes& segment) {
        Base::Bytes body = segment;
        body.push_back(0);
        server.Serve("/downloadGameData", {.Status = 200, .Body = body});
    }
    std::string Title() const { return gui.Texts(Kind::Window).at(0); }
    // The status is the second label. With fewer labels at() throws, which fails the test instead
    // of reading past the end.
    std::string Status() const { return gui.Texts(Kind::Label).at(1); }
    void Download(const std::string& key) {
        gui.Enter(key, 0);
        world.StepFrames(2);
        Press("Download data for above key");
    }
    // Steps a frame before each look, because the answer is handed over on the main thread. A
    // timeout fails the test but returns only from this helper, so the caller's next lines still
    // run.
    void AwaitShown(std::string_view text) {
        ASSERT_TRUE(world.Await([&] {
            world.Step();
            return gui.Shows(text);
        })) << text;
    }

    /// The transfer logs a missing segment before it reads the answer, also when the answer has one.
    void TakeDownloadErrors() {
        // Accepts any number of errors, none included, as long as each is about the missing
        // segment.
        for (const std::string& error : world.TakeErrors())
            EXPECT_THAT(error, HasSubstr(Ondrel::GameDataTransfer::NoDataSegment));
    }

    BackendServer server;
};

TEST_F(RecoveryTransfer, ADownloadedRecordIsLoadedEditedAndUploadedWithARecoveryLink) {
    const std::string record = RecordOf({"sample", "ada", "Ada"}, 12);
    AnswerDownload(BackendServer::Segment(2, Base::ToBytes(record)));
    Open(std::make_shared<SampleRecoveryScreen>());
    Download("key-1");
    AwaitShown("Downloaded ");
    EXPECT_EQ(Title(), "Data Recovery") << "Signed in: nothing to explain";
    EXPECT_THAT(Status(), StartsWith("Downloaded " + std::to_string(record.size()) + " bytes. \nDate Saved: "));
    EXPECT_THAT(Status(), testing::Not(HasSubstr("IMPORTANT")));
    EXPECT_EQ(SampleRecoveryScreen::LoadedGame()->GameData().HandsPlayed, 12);

    gui.Enter("9", 2);
    world.StepFrames(2);
    Press("Upload...");
    Press("Upload Modified Data Now");
    EXPECT_EQ(Title(), "Upload Game Data");
    // One screen below is the recovery screen. Had the upload been pushed on top of the review,
    // there would be two.
    EXPECT_EQ(Testing::ConsoleFixture::Displayer::ScreensBelow(), 1u) << "In the review's place";
    server.Serve("/uploadGameData", Testing::HttpServer::Ok("{}"));
    AwaitShown("Upload Completed.");
    const auto requests = server.Requests();
    // An assertion, because the next check indexes the second request; the first is the download.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Path, "/uploadGameData");
    TakeDownloadErrors();
}

TEST_F(RecoveryTransfer, FailedDownloadsSayWhyAndKeepWhatWasLoaded) {
    AnswerDownload(BackendServer::Segment(2, Base::ToBytes(RecordOf({"sample", "ada", "Ada"}, 3))));
    Open(std::make_shared<SampleRecoveryScreen>());
    Download("good");
    AwaitShown("Downloaded ");
    // Kept as a pointer: the last check compares addresses, so even an equal game loaded anew
    // would be noticed.
    const Testing::SampleSaveGame* loaded = SampleRecoveryScreen::LoadedGame();

    AnswerDownload(BackendServer::Segment(1, BackendServer::Utf("no such key")));
    Download("");  // An empty key is sent as it is; the answer decides.
    AwaitShown("Error loading data: ");
    EXPECT_EQ(Status(), "Error loading data: Server returned error: no such key");

    // Seven bytes that are no save record, with format and markup characters among them. The
    // status reports their count and the error, not the text.
    AnswerDownload(BackendServer::Segment(2, Base::ToBytes("%{0} <b")));
    Download("odd");
    AwaitShown("has error");
    EXPECT_EQ(Status(), "Downloaded data (7 bytes) has error: IncomprehensibleData");
    EXPECT_EQ(SampleRecoveryScreen::LoadedGame(), loaded);
    // Taken without a look at their text; TakeDownloadErrors would fail on one that is not about
    // the missing segment.
    world.TakeErrors();
}

TEST_F(RecoveryTransfer, ARecordWithoutAnAccountIsLoadedButNeverUploaded) {
    AnswerDownload(BackendServer::Segment(2, Base::ToBytes(RecordOf({}, 1))));
    Open(std::make_shared<SampleRecoveryScreen>());
    Download("anon");
    AwaitShown("Not signed into Facebook.");
    // The explanation lies on top of the recovery screen, so the status with its warning can be
    // read only after going back.
    Press("Back");
    EXPECT_THAT(Status(), HasSubstr("USER IS NOT SIGNED IN TO FACEBOOK"));
    Press("Upload...");
    Press("Upload Modified Data Now");
    EXPECT_THAT(gui.Texts(Kind::Label), testing::ElementsAre("Data without a Facebook sign in cannot be uploaded."));
    // The one request is the download: the upload was refused before anything was sent.
    EXPECT_EQ(server.Requests().size(), 1u);
    TakeDownloadErrors();
}

TEST_F(RecoveryTransfer, AnAnswerAfterTheScreenHasGoneFindsNobody) {
    AnswerDownload(BackendServer::Segment(2, Base::ToBytes(RecordOf({}, 1))));
    auto& window = Open(std::make_shared<SampleRecoveryScreen>());
    window.PushScreen(std::make_shared<SampleRecoveryScreen>());
    world.Step();
    // The screen goes in the frame that starts its download: a frame or two more, and on a busy machine the answer
    // could already have come back to it.
    gui.Enter("late", 0);
    world.StepFrames(2);
    gui.Click("Download data for above key");
    world.Step();
    window.PopScreen();
    world.Step();
    // The root's own download comes back after the first one.
    Download("second");
    AwaitShown("Not signed into Facebook.");
    // Both requests must have reached the server before the count of screens means anything. The
    // extra stepping that follows gives the abandoned answer time to arrive and do harm.
    ASSERT_TRUE(world.Await([&] { return server.Requests().size() == 2; }));
    world.StepFor(1);
    EXPECT_EQ(Testing::ConsoleFixture::Displayer::ScreensBelow(), 1u) << "One explanation, for the root's load";
    TakeDownloadErrors();
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
