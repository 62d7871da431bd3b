/*
 * Checks the upload and download of saved games against a test server, from the bytes of the
 * request to the error that the caller hears. Upload and Download start a transfer, and Finish
 * pumps the world until the callback has come and then makes sure that it does not come again.
 * Unpack reads a recorded request back into its parameters and data. The last tests cover the
 * daily automatic upload, which depends on the stored day, the game time and a registered save
 * manager. Transfers need both a backend client and a host, so the fixture sets up a client before
 * each test.
 */
#include "backend/transfer/GameDataTransfer.h"

#include "backend/Ondrel.h"
#include "backend/session/LifecycleHandler.h"
#include "base/io/MemoryStream.h"
#include "engine/preferences/Preferences.h"
#include "engine/web/WebClient.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/time/GameTime.h"
#include "foundation/time/TimeManager.h"
#include "platform/Settings.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/game/IdentityData.h"
#include "saving/manager/AbstractSaveManager.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using Testing::BackendServer;
using testing::HasSubstr;
using Type = GameDataTransfer::Error::Type;

/// One answer to a transfer, as the callback heard it.
struct Outcome {
    int Calls = 0;
    // Stays empty for uploads, whose callback brings only an error, and for downloads that failed.
    std::optional<Base::Bytes> Data;
    GameDataTransfer::Error Error;
};

/// What an upload or download request carried after the header, read as the backend reads it.
struct Unpacked {
    std::vector<std::string> Texts;  ///< Up to the empty text that ends the parameters.
    std::optional<Base::Bytes> Data;
};

Unpacked Unpack(const Testing::HttpServer::Request& request, bool withData) {
    Base::MemoryStream content(BackendServer::Content(request));
    ::Zarel::Util::ExtendedDataInputStream input(content);
    Unpacked unpacked;
    // Keys and values alternate, so an even index holds a key and the next one its value. An empty
    // value would end the loop as well and leave the rest to be misread as data.
    for (std::string text = input.ReadUTF(); !text.empty(); text = input.ReadUTF())
        unpacked.Texts.push_back(text);
    if (withData)
        unpacked.Data = input.ReadExactly(input.ReadInt());
    // Catches a request that carries more than its parameters and data, for example data sent
    // along with a download.
    EXPECT_EQ(content.Position(), content.Length()) << "nothing follows";
    return unpacked;
}

class GameDataTransferTest : public testing::Test {
protected:
    // Runs after the world and the server have been built, since members are constructed before
    // the body of the constructor.
    GameDataTransferTest() { Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt); }

    Outcome Upload(Base::Bytes data, bool dontReplace = false, bool shortExpiration = false, bool link = false) {
        // Shared with the callback, which holds its own reference. A second call that came after
        // this function had returned would still write to a living object.
        auto outcome = std::make_shared<Outcome>();
        GameDataTransfer::Instance().TransferToServer(std::move(data), dontReplace, shortExpiration, link,
                                                      [outcome](const GameDataTransfer::Error& error) {
                                                          ++outcome->Calls;
                                                          outcome->Error = error;
                                                      });
        return Finish(outcome);
    }

    Outcome Download(std::string key) {
        auto outcome = std::make_shared<Outcome>();
        GameDataTransfer::Instance().TransferFromServer(
            std::move(key), [outcome](std::optional<Base::Bytes> data, const GameDataTransfer::Error& error) {
                ++outcome->Calls;
                outcome->Data = std::move(data);
                outcome->Error = error;
            });
        return Finish(outcome);
    }

    /// Once called back, a few frames more show that it is called only once.
    Outcome Finish(const std::shared_ptr<Outcome>& outcome) {
        // This only fails the expectation when no answer comes; the count below then fails too,
        // being 0 instead of 1.
        EXPECT_TRUE(world.Await([&] { return outcome->Calls > 0; }));
        world.StepFrames(3);
        EXPECT_EQ(outcome->Calls, 1);
        return *outcome;
    }

    // The answer stays in place for this path until another is served, so a test with several
    // downloads replaces it before each.
    void AnswerDownload(const Base::Bytes& body) { server.Serve("/downloadGameData", {.Status = 200, .Body = body}); }

    static Base::Bytes Segments(std::initializer_list<Base::Bytes> segments, bool end = true) {
        Base::Bytes answer;
        for (const Base::Bytes& segment : segments)
            answer.insert(answer.end(), segment.begin(), segment.end());
        // A single 0 where the next type would stand tells the reader that the answer is complete.
        if (end)
            answer.push_back(0);
        return answer;
    }

    Testing::World world;
    BackendServer server;
};

TEST_F(GameDataTransferTest, UploadsTheFlagsInOrderThenTheParametersAndTheData) {
    server.Serve("/uploadGameData", Testing::HttpServer::Ok(R"({"key": "abc"})"));
    const Outcome outcome = Upload(Base::ToBytes("saved game"), true, true, true);
    EXPECT_EQ(outcome.Error, GameDataTransfer::Error::NoError());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, "/uploadGameData");
    // Compared as raw bytes, because Unpack begins after the header and would not show them.
    EXPECT_EQ(Base::Bytes(requests[0].Body.begin(), requests[0].Body.begin() + 4), (Base::Bytes{5, 0, 0, 124}));
    const Unpacked sent = Unpack(requests[0], true);
    // Stops the test before six elements are taken from a shorter list. More parameters may follow
    // the flags, so the length is not compared exactly.
    ASSERT_GE(sent.Texts.size(), 6u);
    EXPECT_THAT(
        std::vector(sent.Texts.begin(), sent.Texts.begin() + 6),
        testing::ElementsAre("dontReplaceData", "true", "shortExpirationDate", "true", "sendRecoveryLink", "true"));
    EXPECT_EQ(sent.Data, Base::ToBytes("saved game"));

    // A flag that is off is left out instead of being sent as "false". With the first flag off,
    // shortExpirationDate moves to the front, and the place after its value belongs to some other
    // parameter than the recovery link.
    const Outcome empty = Upload({}, false, true);
    const Unpacked second = Unpack(server.Requests().at(1), true);
    EXPECT_EQ(second.Texts.at(0), "shortExpirationDate");
    EXPECT_NE(second.Texts.at(2), "sendRecoveryLink");
    EXPECT_EQ(second.Data, Base::Bytes()) << "a length of 0 and no data";
}

TEST_F(GameDataTransferTest, AnUploadReportsWhatTheBackendSaidOrCouldNotBeRead) {
    // An upload succeeds unless the answer names an error or is no JSON at all; "{}" passes
    // although it holds no key.
    const struct {
        std::string Body;
        Type Expected;
        std::string Detail;
    } cases[] = {
        {R"({"error": "quota"})", Type::ServerError, "Error transferring game data to the server: quota"},
        {"not json", Type::ServerError, "Invalid response while transferring game data to the server"},
        {"{}", Type::NoError, ""},
    };
    for (const auto& answer : cases) {
        server.Serve("/uploadGameData", Testing::HttpServer::Ok(answer.Body));
        const Outcome outcome = Upload(Base::ToBytes("x"));
        EXPECT_EQ(outcome.Error.ErrorType, answer.Expected) << answer.Body;
        EXPECT_EQ(outcome.Error.Detail.value_or(""), answer.Detail);
    }
    world.TakeErrors();
}

TEST_F(GameDataTransferTest, ADownloadSendsTheKeyAndTakesTheFirstSegmentThatSaysSomething) {
    // The segment of type 3 is skipped, with a log line that gives its 3 bytes of "odd". The game
    // in the segment of type 2 then settles the download, so the error after it is not heard.
    AnswerDownload(
        Segments({BackendServer::Segment(3, Base::ToBytes("odd")), BackendServer::Segment(2, Base::ToBytes("the game")),
                  BackendServer::Segment(1, BackendServer::Utf("too late"))}));
    const Outcome outcome = Download("key-1");
    EXPECT_EQ(outcome.Error, GameDataTransfer::Error::NoError());
    EXPECT_EQ(outcome.Data, Base::ToBytes("the game"));
    EXPECT_TRUE(world.Logged("Skipping unknown object type 3 of length 3"));
    EXPECT_EQ(world.TakeErrors(), std::vector<std::string>{}) << "A download that succeeds logs no error";

    const Unpacked sent = Unpack(server.Requests().at(0), false);
    ASSERT_GE(sent.Texts.size(), 2u);
    EXPECT_EQ(sent.Texts[0], "gameDataKey");
    EXPECT_EQ(sent.Texts[1], "key-1");

    // The same two types the other way round: the error comes first and wins, and the game behind
    // it is not handed over.
    AnswerDownload(Segments({BackendServer::Segment(1, BackendServer::Utf("no such key")),
                             BackendServer::Segment(2, Base::ToBytes("the game"))}));
    const Outcome refused = Download("key-2");
    EXPECT_EQ(refused.Data, std::nullopt);
    EXPECT_EQ(refused.Error, GameDataTransfer::Error(Type::ServerError, "Server returned error: no such key"));
    // The errors were taken once before, so this list holds just the one from the refused
    // download.
    EXPECT_EQ(world.TakeErrors(), std::vector<std::string>{"Server returned error: no such key"});
}

TEST_F(GameDataTransferTest, ADownloadAnswerWithoutAUsableSegmentStillCallsBackOnce) {
    // Kept as a variable because the cut version below needs both iterators from the same object.
    // Without its last 2 bytes the segment still announces 8 bytes of content but holds only 6.
    const Base::Bytes truncated = BackendServer::Segment(2, Base::ToBytes("the game"));
    const Base::Bytes answers[] = {
        Segments({}),
        Segments({BackendServer::Segment(7, Base::ToBytes("x"))}),
        Base::Bytes(truncated.begin(), truncated.end() - 2),
        {2, 0xFF, 0xFF, 0xFF, 0xF0},
        {},
    };
    for (const Base::Bytes& answer : answers) {
        AnswerDownload(answer);
        const Outcome outcome = Download("key");
        EXPECT_EQ(outcome.Data, std::nullopt);
        EXPECT_EQ(outcome.Error.ErrorType, Type::ServerError);
        // The detail always contains the same text, whether the answer was empty, cut off or of
        // unknown types, so the caller sees one kind of failure for all of them.
        EXPECT_THAT(outcome.Error.Detail.value_or(""), HasSubstr(GameDataTransfer::NoDataSegment));
    }
    world.TakeErrors();
}

TEST_F(GameDataTransferTest, TransportFailuresAndAStallAreNetworkErrors) {
    server.Serve("/downloadGameData", {.Status = 500});
    const Outcome failed = Download("key");
    EXPECT_EQ(failed.Error.ErrorType, Type::NetworkError);
    EXPECT_THAT(failed.Error.Detail.value_or(""),
                testing::StartsWith("Failed to transfer game data from the server: 500"));

    // Configure replaces the options as a whole, so the certificate file has to be named again;
    // without it the upload would fail on the connection and never reach the stall. One second
    // keeps the wait short.
    Motor::WebClient::Instance().Configure({.CaFile = server.CaFile(), .StallSeconds = 1});
    server.Stall();
    const Outcome stalled = Upload(Base::ToBytes("x"));
    EXPECT_EQ(stalled.Error.ErrorType, Type::NetworkError);
    EXPECT_THAT(stalled.Error.Detail.value_or(""), testing::StartsWith("Failed to transfer game data to the server: "));
    world.TakeErrors();
}

// Uses no fixture, because the fixture would set up a client and the first round needs to run
// without one.
TEST(GameDataTransfer, WithoutAClientOrAHostNothingIsSentAndTheCallerHearsInTheNextFrame) {
    Testing::World world;
    BackendServer server;
    // The order matters: the client set up in the second round would still be there for a round
    // without one.
    for (const bool withClient : {false, true}) {
        if (withClient) {
            // Emptied before the client is set up, so that the second round has a client with no
            // host to talk to.
            Platform::Settings::Instance().Set("backendHost", "");
            Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
        }
        int uploads = 0;
        int downloads = 0;
        // The counters are captured by reference, which requires both callbacks to come before the
        // round ends; the three frames below give them the time.
        GameDataTransfer::Instance().TransferToServer({}, false, false, false, [&](const GameDataTransfer::Error& e) {
            ++uploads;
            EXPECT_EQ(e.ErrorType, Type::NetworkError);
        });
        GameDataTransfer::Instance().TransferFromServer(
            "key", [&](std::optional<Base::Bytes> data, const GameDataTransfer::Error& e) {
                ++downloads;
                EXPECT_FALSE(data);
                EXPECT_EQ(e.ErrorType, Type::NetworkError);
            });
        // A caller can therefore finish its own work after starting a transfer and need not expect
        // the callback in the middle of it.
        EXPECT_EQ(uploads + downloads, 0) << "not inside the call";
        world.StepFrames(3);
        EXPECT_EQ(uploads, 1);
        EXPECT_EQ(downloads, 1);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(world.TakeErrors().empty()) << "a game without a backend is not at fault";
}

/// A game of which only the identity is looked at.
struct AnonymousGame final : Saving::ISaveGameBase {
    // The members that use this throw, so a transfer that starts to look at other parts of the
    // game fails loudly instead of working on made-up data.
    [[noreturn]] static void NotHere() { throw Base::InvalidOperationError("not here"); }
    Saving::IdentityData& Identity() const override { return identity; }
    Saving::GameDataBase& GameDataBase() const override { NotHere(); }
    Saving::MergedTransactionDataBase& TransactionsBase() const override { NotHere(); }
    Saving::CurrencyManager& Currency() const override { NotHere(); }
    Saving::ExpirablesManager& Expirables() const override { NotHere(); }
    Saving::InventoryManager& Inventory() const override { NotHere(); }
    Saving::PromoCodeRedeemer& PromoCodesBase() const override { NotHere(); }
    void AddToContext(::Zarel::Util::EvaluatorVariables&) const override {}

    // Mutable because Identity is const and yet hands out a reference through which the data can
    // be changed.
    mutable Saving::IdentityData identity;
};

/// Only the record of the current game, and the game's identity, are asked for.
struct RecordOnlySaveManager final : Saving::AbstractSaveManager {
    Saving::ISaveGameBase& CurrentSaveGameBase() override { return game; }
    Saving::SaveResult SaveData(bool, bool, bool, Saving::SyncListener) override {
        throw Base::InvalidOperationError("not here");
    }
    Saving::SaveBacking& Backing() const override { throw Base::InvalidOperationError("not here"); }
    Saving::Error LoadRecoveryData(const std::string&, bool) override { throw Base::InvalidOperationError("not here"); }
    // No value means that there is nothing to upload; a test clears Record to bring that about.
    std::optional<std::string> SaveCurrentDataToString() override { return Record; }

    std::optional<std::string> Record = "record";
    AnonymousGame game;
};

TEST_F(GameDataTransferTest, UploadsTheCurrentGameOnceADayAndTriesAgainAfterAFailure) {
    EXPECT_FALSE(GameDataTransfer::Instance().AutoTransferSaveGame()) << "no save manager";
    auto& saves = Base::Services::Emplace<Saving::AbstractSaveManager, RecordOnlySaveManager>();
    ::Zarel::Util::TimeManager::Instance().SetReceivedTimestampFromServer(
        1'700'000'000'000, ::Zarel::Util::TimeManager::GetElapsedRealtime(), Ondrel::TimestampSource);
    const int today = GameDataTransfer::DayNumber(::Zarel::Util::GameTime::Now());
    const auto stored = [] { return Motor::Preferences::GetInt(GameDataTransfer::LastTransferDateKey); };

    // With no day stored yet, the call stores today and uploads nothing, so a new player's first
    // upload comes on a later day.
    EXPECT_FALSE(GameDataTransfer::Instance().AutoTransferSaveGame()) << "the first day only counts";
    EXPECT_EQ(stored(), today);
    EXPECT_FALSE(GameDataTransfer::Instance().AutoTransferSaveGame()) << "the same day";

    server.Serve("/uploadGameData", Testing::HttpServer::Ok("{}"));
    // Moving the stored day back makes an upload due without having to move the clock. Any earlier
    // day will do: 3 days back here, 1 day back below.
    Motor::Preferences::SetInt(GameDataTransfer::LastTransferDateKey, today - 3);
    EXPECT_TRUE(GameDataTransfer::Instance().AutoTransferSaveGame());
    ASSERT_TRUE(world.Await([this] { return server.Requests().size() == 1; }));
    // The request has only just arrived at this point; the frames give its answer time to be
    // handled before the stored day is checked.
    world.StepFrames(3);
    EXPECT_EQ(stored(), today);
    const Unpacked sent = Unpack(server.Requests().at(0), true);
    // The automatic upload asks the backend not to replace data, which a manual one does only on
    // request.
    EXPECT_EQ(sent.Texts.at(0), "dontReplaceData");
    EXPECT_EQ(sent.Data, Base::ToBytes("record"));

    server.Serve("/uploadGameData", {.Status = 503});
    Motor::Preferences::SetInt(GameDataTransfer::LastTransferDateKey, today - 1);
    EXPECT_TRUE(GameDataTransfer::Instance().AutoTransferSaveGame());
    ASSERT_TRUE(world.Await([this] { return server.Requests().size() == 2; }));
    // After a failure the stored day is again the one from before the attempt. If today stayed
    // there, the next call would take the upload for done and wait a day.
    ASSERT_TRUE(world.Await([&] { return stored() == today - 1; })) << "so that the next call tries again";

    // A stored day in the future is put back to today without an upload. Left alone, it would hold
    // back uploads until the clock had passed it, five days on in this case.
    Motor::Preferences::SetInt(GameDataTransfer::LastTransferDateKey, today + 5);
    EXPECT_FALSE(GameDataTransfer::Instance().AutoTransferSaveGame()) << "the clock went back";
    EXPECT_EQ(stored(), today);
    saves.Record = std::nullopt;
    // An upload is due by the date, so the refusal below can only come from the missing record.
    Motor::Preferences::SetInt(GameDataTransfer::LastTransferDateKey, today - 1);
    EXPECT_FALSE(GameDataTransfer::Instance().AutoTransferSaveGame()) << "nothing worth keeping";
    world.TakeErrors();
}

// The values fit 366 numbers for each year since 2016 plus the day of the year. The last day of
// 2016 is 366 and the next day 367, a step of 1. The last day of 2017 is 366 + 365 = 731 and the
// next day 2 * 366 + 1 = 733, a step of 2. Later days always get higher numbers, but a difference
// across years is not an exact count of days.
TEST(GameDataTransfer, NumbersDaysAcrossYearEnds) {
    using Base::DateTime;
    EXPECT_EQ(GameDataTransfer::DayNumber(DateTime(2016, 1, 1)), 1);
    EXPECT_EQ(GameDataTransfer::DayNumber(DateTime(2017, 1, 1)) - GameDataTransfer::DayNumber(DateTime(2016, 12, 31)),
              1)
        << "after a leap year";
    EXPECT_EQ(GameDataTransfer::DayNumber(DateTime(2018, 1, 1)) - GameDataTransfer::DayNumber(DateTime(2017, 12, 31)),
              2);
    // Dates before 2016 give negative numbers: 1 June 2015 is day 152, and 152 - 366 = -214.
    EXPECT_LT(GameDataTransfer::DayNumber(DateTime(2015, 6, 1)), 0);
}

}  // namespace
}  // namespace Zarel::Ondrel
