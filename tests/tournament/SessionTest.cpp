// The session against prepared answers, which come back before the call returns.

#include "Answers.h"
#include "Calls.h"
#include "backend/transport/OndrelRequest.h"
#include "backend/transport/TestServer.h"
#include "engine/preferences/Preferences.h"
#include "engine/web/WebClient.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/TimeUtil.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/tournament/ClanBook.h"
#include "tournament/RallyhubSession.h"
#include "tournament/Reading.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel::Rallyhub {
namespace {

using testing::HasSubstr;
using Testing::TournamentServer;
using Util::TestResponse;

// Encodes one text with the builder that also makes the prepared answers, so expected request
// bytes and answer bytes follow one text encoding.
Base::Bytes Utf(const std::string& text) {
    return Fields().Utf(text).Data;
}

// Joins the parts in order and adds nothing between them. In the expectations a braced part such
// as {0, 0} is two raw bytes, while Base::Bytes(8, 0) is eight zero bytes.
Base::Bytes Concatenated(std::initializer_list<Base::Bytes> parts) {
    Base::Bytes all;
    for (const Base::Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives each test its own world, scripted server and session. A test queues answers, makes calls,
// then compares the bytes the server recorded and what the callbacks heard. Login is left to the
// tests, since several of them need a session that has not logged in.
class SessionTest : public testing::Test {
protected:
    SessionTest() {
        // The world knows no boot time, so its best guess would count from 1970.
        ::Zarel::Util::TimeUtil::SetTimeOffset(Base::DateTime(2024, 1, 1, 12, 0, 0, Base::DateTimeKind::Utc) -
                                               ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime());
        // The suffix carries its own leading dot, so the application id "quib" gives the host
        // quib.tournaments.example.
        Platform::Settings::Instance().Set(RallyhubSession::DomainSuffixSetting, ".tournaments.example");
        session = std::make_unique<RallyhubSession>("quib", &server);
    }

    /// The session answers with these, in order.
    RallyhubSession& Answering(std::vector<Base::Bytes> answers) {
        // Appends rather than replaces, so answers queued by an earlier call are used first. The
        // number and order of answers must match the requests the test causes.
        for (Base::Bytes& answer : answers)
            server.Responses.push_back(TestResponse(std::move(answer), "", {}));
        return *session;
    }

    /// The request's body, inflated.
    Base::Bytes Body(std::size_t index) const {
        // The checked at() makes a request that was never sent fail the test instead of reading
        // past the end.
        const Base::Bytes& sent = server.Requests.at(index).PostData;
        // Skips the 24 bytes before the compressed part: 4 leading bytes and 20 of signature. A
        // body that cannot be inflated comes back empty, so a comparison with the expected fields
        // fails.
        return TournamentServer::Inflate(Base::ByteView(sent).subspan(24)).value_or(Base::Bytes());
    }

    /// The body after the test-database byte, the application id and the required action.
    Base::Bytes SentFields(std::size_t index) const {
        // Kept in a local because both iterators below must come from the same buffer; two calls
        // of Body would give iterators into two different ones.
        const Base::Bytes body = Body(index);
        // Drops 9 bytes: 1 for the database, 2 for the length of the id text, 4 for the letters of
        // "quib" and 2 for the required action. An application id of another length needs another
        // sum here.
        return {body.begin() + 1 + 2 + 4 + 2, body.end()};
    }

    // Logs in through one prepared profile and returns the session's own player object. This uses
    // up request 0, so a test that calls it finds its own requests from index 1 on. The error is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<LocalPlayer> LoggedIn(std::uint64_t id = 5) {
        Answering({Fields().Segment(3, Fields::Profile(id, "Ada")).Answer()});
        Answer<LocalPlayer> login;
        session->Login("key", id, {}, login.Callback());
        EXPECT_EQ(login.Error(), ErrorType::NoError);
        return session->LocalPlayer();
    }

    // Declaration order matters: the world is built first and destroyed last, and the server
    // outlives the session, which was given its address.
    Testing::World world;
    Util::TestServer server;
    std::unique_ptr<RallyhubSession> session;
};

TEST_F(SessionTest, SignsTheCompressedBodyAndSendsItToTheApplicationsHost) {
    // Two empty answers, one for each check; the test looks only at what was sent.
    Answering({Fields().Answer(), Fields().Answer()});
    session->CheckRegistered("abc", {});
    session->CheckRegistered("abd", {});

    // Must stop the test on failure, because the lines below index Requests without a range check.
    ASSERT_EQ(server.Requests.size(), 2u);
    const Base::Bytes& sent = server.Requests[0].PostData;
    EXPECT_EQ(server.Requests[0].URL, "https://quib.tournaments.example/rallyhub/checkRegistered");
    EXPECT_EQ(Base::Bytes(sent.begin(), sent.begin() + 4), (Base::Bytes{5, 0, 0, 0}));
    // The inflated body in wire order: database byte 0, the application id, two zero bytes of
    // required action, then the key that was asked about.
    EXPECT_EQ(Body(0), Concatenated({{0}, Utf("quib"), {0, 0}, Utf("abc")}));
    // Cuts out the 20 bytes between the 4 leading bytes and the compressed body.
    const auto signature = [this](std::size_t index) {
        const Base::Bytes& bytes = server.Requests[index].PostData;
        return Base::Bytes(bytes.begin() + 4, bytes.begin() + 24);
    };
    // The two bodies differ in a single letter, "abc" against "abd", so equal signatures would
    // mean that the body is not part of what is signed.
    EXPECT_NE(signature(0), signature(1));
    const Base::Bytes salt = Platform::Settings::Instance().HexBytes(RallyhubSession::SecretSaltSetting);
    // A search without a match returns an empty range at the end, so begin() equal to sent.end()
    // means the salt's bytes do not occur in the request.
    EXPECT_EQ(std::ranges::search(sent, salt).begin(), sent.end()) << "the salt is never sent";
    // The log is searched for the setting's text form, while the check above looks for its decoded
    // bytes.
    EXPECT_FALSE(world.Logged(Platform::Settings::Instance().Text(RallyhubSession::SecretSaltSetting)));
}

// The test host replaces the whole host name, the application id included, and brings its own
// port; only the path stays. Setting the preference back to 0 restores the usual host for the next
// session built.
TEST_F(SessionTest, TheBackendsTestHostServesWhileThePreferenceSelectsIt) {
    Platform::Settings::Instance().Set("backendTestHost", "test.example:8443");
    Motor::Preferences::SetInt("UseOndrelTestHost", 1);
    EXPECT_EQ(RallyhubSession("quib").RallyhubURLBase(), "https://test.example:8443/rallyhub/");
    Motor::Preferences::SetInt("UseOndrelTestHost", 0);
    EXPECT_EQ(RallyhubSession("quib").RallyhubURLBase(), "https://quib.tournaments.example/rallyhub/");
}

TEST_F(SessionTest, WithoutAHostNoRequestIsMadeAndTheCallbackHearsOnce) {
    // Both ways of finding a host are tried with nothing configured: first the domain suffix, then
    // the test host.
    for (const bool testHost : {false, true}) {
        SCOPED_TRACE(testHost);
        Platform::Settings::Instance().Set(RallyhubSession::DomainSuffixSetting, "");
        Platform::Settings::Instance().Set("backendTestHost", "");
        Motor::Preferences::SetInt("UseOndrelTestHost", testHost ? 1 : 0);
        // The client is shared and its count runs on, so the test compares against the count
        // before the call and not against zero.
        const int requestsBefore = Motor::WebClient::Instance().RequestCount();
        // Built without a test server, unlike the fixture's session, so a request would go through
        // the real web client and show in its count.
        RallyhubSession unconnected("quib");
        Answer<LocalPlayer> checked;
        unconnected.CheckRegistered("abc", checked.Callback());
        EXPECT_EQ(checked.Calls, 1);
        EXPECT_EQ(checked.Error(), ErrorType::NetworkError);
        EXPECT_THAT(*checked.Envelope->Error->Detail(), HasSubstr(Util::OndrelRequest::NoHostError));
        EXPECT_EQ(Motor::WebClient::Instance().RequestCount(), requestsBefore);
        // Taking the errors also empties the list; that is why exactly one is expected in both
        // rounds of the loop.
        EXPECT_EQ(world.TakeErrors().size(), 1u);
    }
}

TEST_F(SessionTest, WhileDisabledEveryCallAnswersAtOnceAndSendsNothing) {
    // A static switch, set after the fixture built its session, so the session has to look at it
    // on each call and not only when it is constructed.
    RallyhubSession::SetDisabled(true);
    Answer<LocalPlayer> checked;
    session->CheckRegistered("abc", checked.Callback());
    // An empty callback has to be accepted on this early path too, where the session answers
    // without a request.
    session->CheckRegistered("abc", {});
    Answer<TournamentSchedule, Tournament[]> listed;
    session->GetTournaments(1, 0, {}, "", listed.Callback());

    EXPECT_EQ(checked.Calls, 1);
    EXPECT_EQ(checked.Error(), ErrorType::Disabled);
    EXPECT_EQ(checked.Envelope->Error->Detail(), "Rally Hub is disabled");
    // The callback still receives the current local player beside the error, so a caller gets an
    // object and not null.
    EXPECT_EQ(checked.Value(), session->LocalPlayer());
    EXPECT_EQ(listed.Error(), ErrorType::Disabled);
    EXPECT_TRUE(server.Requests.empty());
}

TEST_F(SessionTest, TransportErrorsAreServerOrNetworkErrors) {
    // Assigned directly because Answering can only queue successful bodies. These two have no body
    // and an error text: one starts with an HTTP status and becomes ServerError, the other has
    // none and becomes NetworkError.
    server.Responses = {TestResponse({}, "500 Internal Server Error", {}), TestResponse({}, "Refused {0} {}", {})};
    Answer<LocalPlayer> first;
    Answer<LocalPlayer> second;
    session->CheckRegistered("abc", first.Callback());
    session->CheckRegistered("abc", second.Callback());
    EXPECT_EQ(first.Error(), ErrorType::ServerError);
    EXPECT_EQ(first.Envelope->Error->Detail(), "Failed to make \"checkRegistered\" call: 500 Internal Server Error");
    EXPECT_EQ(second.Error(), ErrorType::NetworkError);
    // The braces would be replaced or rejected if the server's text were used as a format string,
    // so they must reach the log unchanged.
    EXPECT_TRUE(world.Logged("Failed to make \"checkRegistered\" call: Refused {0} {}")) << "a text, never a format";
    EXPECT_EQ(world.TakeErrors().size(), 2u);
}

TEST_F(SessionTest, AnAnswerThatIsNotGzipIsABadResponseNotASuccess) {
    const std::shared_ptr<LocalPlayer> local = LoggedIn();
    // GetCachedOrCreateNew makes the object in the session's cache without a request. The
    // tournament needs its schedule before a score can be submitted.
    const auto schedule = session->TournamentScheduleFactory->GetCachedOrCreateNew(1);
    const auto tournament = session->TournamentFactory->GetCachedOrCreateNew(10);
    tournament->SetTournamentSchedule(schedule);
    // Changes the profile text so that there is something unconfirmed when the submission fails.
    // If an unreadable answer cleared the flag, the new text would wrongly count as stored.
    local->SetProfileData("{}");
    server.Responses.push_back(TestResponse(Base::ToBytes("not compressed"), "", {}));
    Answer<Tournament> submitted;
    tournament->SubmitScore(10, 1, submitted.Callback());
    EXPECT_EQ(submitted.Calls, 1);
    EXPECT_EQ(submitted.Error(), ErrorType::BadResponse);
    EXPECT_TRUE(local->ProfileDataDirty) << "nothing was confirmed";
    EXPECT_EQ(world.TakeErrors().size(), 1u);
}

TEST_F(SessionTest, ARequestThatCannotBeBuiltAnswersBadRequestOnce) {
    const std::shared_ptr<LocalPlayer> local = session->LocalPlayer();
    local->Name = "Ada";
    // No login comes first here, so the registration is request 0. Its answer supplies the id 9
    // that the local player takes on.
    Answering({Fields().Segment(3, Fields::Profile(9, "Ada")).Answer()});
    Answer<LocalPlayer> registered;
    local->Register("key", registered.Callback());
    ASSERT_EQ(registered.Error(), ErrorType::NoError);
    // No profile text was ever set: it goes as an empty one.
    EXPECT_EQ(SentFields(0), Concatenated({Utf("key"),
                                           Utf("Ada"),
                                           {0, 0, 0, 0, 0, 0, 0, 1},
                                           {0},
                                           {0},
                                           Utf(""),
                                           Base::Bytes(8, 0),
                                           {local->TestPlayer}}));
    EXPECT_EQ(local->PlayerID, 9u);

    // A text's length is sent in two bytes, which reach 65,535 at most, so 70,000 letters cannot
    // be written. The request fails while it is being built, and the count below stays at the one
    // registration.
    local->Name = std::string(70'000, 'x');
    Answer<LocalPlayer> updated;
    local->UpdateProfile(updated.Callback());
    EXPECT_EQ(updated.Calls, 1);
    EXPECT_EQ(updated.Error(), ErrorType::BadRequest);
    EXPECT_EQ(server.Requests.size(), 1u);
    EXPECT_EQ(world.TakeErrors().size(), 1u);
}

TEST_F(SessionTest, AnOldIdOfTheLocalPlayerNoLongerFindsIt) {
    const std::shared_ptr<LocalPlayer> local = LoggedIn(5);
    // The first answer is an error segment for the repeated login. The second is a profile with
    // the same id 5, used by the player lookup further down.
    Answering({Fields().Segment(1, Fields().Utf("Player not found")).Answer(),
               Fields().Segment(3, Fields::Profile(5, "Someone else")).Answer()});
    Answer<LocalPlayer> login;
    session->Login("key", 5, {}, login.Callback());
    EXPECT_EQ(login.Error(), ErrorType::PlayerNotFound);
    EXPECT_EQ(local->RegistrationState, LocalPlayerRegistrationState::NewPlayer);
    EXPECT_EQ(local->PlayerID, 0u);

    // The entry under the old id has to go when the login fails. Otherwise the fetch below would
    // get the local player from the cache and write "Someone else" over its name.
    EXPECT_FALSE(session->PlayerFactory->GetCached(5));
    Answer<Player> other;
    session->PlayerFactory->Get(5, RallyhubSession::NoTimeRequirement(), {}, other.Callback());
    ASSERT_TRUE(other.Value());
    EXPECT_NE(other.Value(), local);
    EXPECT_EQ(other.Value()->Name, "Someone else");
    EXPECT_EQ(local->Name, "Ada");
}

TEST_F(SessionTest, WritesTheFieldsOfEachAction) {
    const std::shared_ptr<LocalPlayer> local = LoggedIn(5);
    const auto schedule = session->TournamentScheduleFactory->GetCachedOrCreateNew(1);
    const auto tournament = session->TournamentFactory->GetCachedOrCreateNew(10);
    tournament->SetTournamentSchedule(schedule);
    tournament->ScoreType = TournamentScoringType::TotalScore;
    // The login was request 0, so these three answers belong to requests 1, 2 and 3.
    Answering({Fields().Answer(), Fields().Answer(), Fields().Answer()});

    // Id 0 means the player is named by a social network: eight zero bytes, network byte 1, then
    // the text "fb1". The next call has id 42 and no network id, so its network byte is 0 and no
    // text follows.
    session->GetPlayerProfile(0, SocialNetwork::Facebook, "fb1", 2, 3, "", {});
    session->GetPlayerProfile(42, SocialNetwork::Facebook, "", 2, 3, "", {});
    tournament->SubmitScore(99, 4, std::string(), {});

    const Base::Bytes where = Fields().Long(2).Long(3).Data;
    EXPECT_EQ(SentFields(1), Concatenated({Base::Bytes(8, 0), {1}, Utf("fb1"), where}));
    EXPECT_EQ(SentFields(2), Concatenated({Fields().Unsigned(42, 8).Data, {0}, where}));
    // The passcode is computed from the same 4 that SubmitScore is given. On the wire that 4 comes
    // before the score 99, the reverse of the argument order.
    const std::int32_t passcode = TournamentServer::NthPasscode(0, 4);
    EXPECT_EQ(SentFields(3), Concatenated({Fields().Unsigned(5, 8).Data,
                                           Utf("key"),
                                           Fields().Long(10).Unsigned(4, 8).Long(99).Int(passcode).Data,
                                           {1},
                                           Utf(""),
                                           {0},
                                           Fields().Long(WireMilliseconds(Base::DateTime::MinValue())).Data}))
        << "score data that is empty still goes, and the schedule was never updated";
}

TEST_F(SessionTest, ReadsTournamentRecords) {
    LoggedIn(5);
    const auto old = std::make_shared<ClanScore>(*session);
    const auto before = session->TournamentFactory->GetCachedOrCreateNew(10);
    // A recognisable clan score is put in place beforehand, so that the test can tell "left alone"
    // from "replaced by a new one".
    before->ClanScore = old;
    Fields single;
    // The record's numbers are distinct where it matters: the second Long, 7, becomes the player's
    // score and the fifth Int, 3, the overall rank. After the score data flag come the trophies,
    // here the one byte 3, and a 0 ends them.
    single.Tournament(10, 100, true)
        .Unsigned(0, 8)  // no clan
        .Long(1)
        .Long(7)
        .Long(0)
        .Int(0)
        .Int(0)
        .Int(0)
        .Int(0)
        .Int(3)
        .Int(1)
        .Byte(2)  // not 1: no score data, and what follows is a trophy
        .Byte(3)
        .Byte(0);
    // A second record in the same segment. Reading must stop after the first, or tournament 11
    // would turn up in the cache.
    single.Tournament(11, 100);
    Answering({Fields().Segment(4, single).Answer(),
               Fields().Segment(4, Fields().Long(3).Int(9).Utf("{}").Long(0).Long(0)).Answer()});
    before->SetTournamentSchedule(session->TournamentScheduleFactory->GetCachedOrCreateNew(1));
    Answer<Tournament> submitted;
    before->SubmitScore(7, 1, submitted.Callback());

    // The answer is read into the tournament object that is already cached, so references held by
    // callers see the new values.
    EXPECT_EQ(submitted.Value(), before);
    EXPECT_FALSE(session->TournamentFactory->GetCached(11)) << "a single schedule has one record";
    EXPECT_EQ(before->PlayerScore->Value, 7);
    EXPECT_EQ(before->PlayerScore->OverallRank, 3);
    EXPECT_FALSE(before->PlayerScore->ScoreData);
    EXPECT_EQ(before->Trophies, std::vector{TrophyType::ClanMVP});
    EXPECT_EQ(before->ClanScore, old) << "without a clan the clan's score stays as it was";
    EXPECT_TRUE(before->PlayerScore->IsLocalPlayerScore());

    Answer<TournamentSchedule, Tournament[]> listed;
    session->GetTournaments(3, 0, {}, "", listed.Callback());
    // The type 9 is logged as unknown, yet the schedule is still delivered; one odd type does not
    // fail the answer.
    ASSERT_TRUE(listed.Value<0>());
    EXPECT_TRUE(world.Logged("Unknown tournament type: 9"));
}

TEST_F(SessionTest, TheClanScoreOfATournamentKnowsItsClan) {
    LoggedIn(5);
    Fields schedules;
    // The same record layout as for a submission, now inside a schedule: id, type and text come
    // first. The player is in clan 42 here, and the flag byte 1 announces the text "data". The two
    // last Long(0) belong to the schedule list and not to the tournament.
    schedules.Long(1)
        .Int(1)
        .Utf("{}")
        .Tournament(10, 100, true)
        .Unsigned(42, 8)
        .Long(3)
        .Long(7)
        .Long(70)
        .Int(2)
        .Int(0)
        .Int(1)
        .Int(0)
        .Int(4)
        .Int(0)
        .Byte(1)
        .Utf("data")
        .Byte(0)
        .Long(0)
        .Long(0);
    Answering({Fields().Segment(4, schedules).Answer()});
    Answer<TournamentSchedule, Tournament[]> listed;
    session->GetTournaments(1, 0, {}, "", listed.Callback());
    const std::shared_ptr<Tournament> tournament = session->TournamentFactory->GetCached(10);
    ASSERT_TRUE(tournament && tournament->ClanScore);
    EXPECT_EQ(tournament->ClanScore->ClanID, 42u);
    EXPECT_TRUE(tournament->ClanScore->IsLocalPlayerScore());
    EXPECT_EQ(tournament->PlayerScore->ScoreData, "data");
    // The clan id 42 from the record has to arrive in two places: on the clan's score and in the
    // local player's own note of its clan for tournament 10.
    EXPECT_EQ(session->LocalPlayer()->ClanIDIn(10), 42u);
}

TEST_F(SessionTest, CallsThatNeedWhatIsMissingRaiseAndSendNothing) {
    const auto tournament = session->TournamentFactory->GetCachedOrCreateNew(10);
    // Runs the call and returns the message of the InvalidOperationError it raises, or an empty
    // text when nothing is raised, which then fails the comparison. Other exceptions pass through
    // and fail the test.
    const auto& raised = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Base::InvalidOperationError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(raised([&] { tournament->Join(nullptr, {}); }),
              "Local player must be logged in before you can join tournaments.");
    EXPECT_EQ(raised([&] { session->LocalPlayer()->UpdateProfile({}); }),
              "Local player must be logged in before you can update their profile.");
    // The login comes in the middle on purpose: the checks above need a player who is not logged
    // in, those below need one who is, so that the missing schedule or clan factory is what
    // raises.
    LoggedIn();
    EXPECT_THAT(raised([&] { tournament->SubmitScore(1, 1, {}); }), HasSubstr("has no schedule"));
    EXPECT_THAT(raised([&] { tournament->GetTopPlayersScores({}); }), HasSubstr("has no schedule"));
    EXPECT_THAT(raised([&] { tournament->Refresh("", {}); }), HasSubstr("has no schedule"));
    EXPECT_THAT(raised([&] { session->LocalPlayer()->GetClan(10, {}); }), HasSubstr("clan factory"));
    EXPECT_THAT(raised([&] { PlayerScore(*session).GetClan({}); }), HasSubstr("clan factory"));
    EXPECT_EQ(server.Requests.size(), 1u) << "only the login";
}

TEST_F(SessionTest, ACallbackMayAskAgainFromInsideTheAnswer) {
    LoggedIn();
    Answering({Fields().Segment(3, Fields::Profile(8, "Bo")).Answer(),
               Fields().Segment(3, Fields::Profile(8, "Bo again")).Answer()});
    IPlayerFactory& players = *session->PlayerFactory;
    Answer<Player> inner;
    int outer = 0;
    // No cached copy can be as new as MaxValue, so both the outer and the inner call have to ask
    // the server.
    players.Get(8, Base::DateTime::MaxValue(), {},
                [&](const std::shared_ptr<Response<Player>>&, const std::shared_ptr<Player>&) {
                    ++outer;
                    // Runs while the first answer is still being delivered. The first fetch must
                    // already be off the list of pending ones, or this call would join it and
                    // never get "Bo again".
                    players.Get(8, Base::DateTime::MaxValue(), {}, inner.Callback());
                });
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner.Calls, 1) << "a second fetch, since the first had ended";
    EXPECT_EQ(inner.Value()->Name, "Bo again");
    EXPECT_EQ(server.Requests.size(), 3u);
}

TEST_F(SessionTest, ChangingTheTestDatabaseStartsAFreshLocalPlayer) {
    // Holding the old player keeps it alive, so a new one cannot be created at the same address
    // and make the comparison below misleading.
    const std::shared_ptr<LocalPlayer> first = LoggedIn();
    // Setting the value already in force must change nothing; replacing the player here would
    // throw away the login.
    session->SetUseTestDatabase(false);
    EXPECT_EQ(session->LocalPlayer(), first);
    session->SetUseTestDatabase(true);
    EXPECT_NE(session->LocalPlayer(), first);
    EXPECT_EQ(session->LocalPlayer()->RegistrationState, LocalPlayerRegistrationState::Unknown);
    EXPECT_EQ(session->TournamentNotificationKey().Timestamp, Base::DateTime::MaxValue());
}

TEST_F(SessionTest, ACheckMakesEveryCachedTournamentStale) {
    const auto tournament = session->TournamentFactory->GetCachedOrCreateNew(10);
    // Any time other than MinValue will do; it makes the reset below visible.
    tournament->LastUpdate = Base::DateTime(2024, 1, 1);
    Answering({Fields().Segment(3, Fields::Profile(5, "Ada")).Answer()});
    Answer<LocalPlayer> checked;
    // Logs in by key alone, with id 0. The id comes from the answer, and the player must then be
    // found in the cache under 5.
    session->Login("key", 0, {}, checked.Callback());
    EXPECT_EQ(checked.Value()->PlayerKey, "key");
    EXPECT_EQ(checked.Value()->RegistrationState, LocalPlayerRegistrationState::ExistingPlayer);
    EXPECT_EQ(tournament->LastUpdate, Base::DateTime::MinValue());
    EXPECT_EQ(session->PlayerFactory->GetCached(5), checked.Value());
}

TEST_F(SessionTest, PlayersAreFoundBySocialNetwork) {
    Answering({Fields().Segment(3, Fields::Profile(8, "Bo")).Answer()});
    Answer<Player> empty;
    // An empty network id is refused before a request is made, so the answer queued above is still
    // there for the next lookup.
    session->PlayerFactory->GetBySocialNetworkID(SocialNetwork::Facebook, "", {}, {}, empty.Callback());
    EXPECT_EQ(empty.Error(), ErrorType::BadRequest);
    EXPECT_EQ(empty.Envelope->Error->Detail(), "The player's id was not supplied");
    EXPECT_TRUE(server.Requests.empty());

    Answer<Player> asked;
    session->PlayerFactory->GetFromGameServices("g-8", asked.Callback());
    // This lookup sends network byte 2 where Facebook sends 1. The last 16 zero bytes are the two
    // Longs that GetPlayerProfile fills with its 2 and 3.
    EXPECT_EQ(SentFields(0), Concatenated({Base::Bytes(8, 0), {2}, Utf("g-8"), Base::Bytes(16, 0)}));
    ASSERT_TRUE(asked.Value());
    // Puts the network id on the cached player, so the second lookup can match "g-8" without
    // asking. A missing envelope then shows that no answer was involved.
    asked.Value()->SetSocialNetworkID(SocialNetwork::GooglePlus, "g-8", true);

    Answer<Player> found;
    session->PlayerFactory->GetFromGameServices("g-8", found.Callback());
    EXPECT_EQ(found.Value(), asked.Value());
    EXPECT_FALSE(found.Envelope) << "from the cache";
    EXPECT_EQ(server.Requests.size(), 1u);
}

// Starts each ranking test with a logged-in player and tournament 10 attached to schedule 1. The
// login is request 0, so a test's first own request has index 1.
class RankingTest : public SessionTest {
protected:
    RankingTest() {
        LoggedIn();
        schedule = session->TournamentScheduleFactory->GetCachedOrCreateNew(1);
        tournament = session->TournamentFactory->GetCachedOrCreateNew(10);
        tournament->SetTournamentSchedule(schedule);
    }

    // Reads the wanted kinds of ranking from a getRankings request: four bytes from offset 40,
    // highest first, so 0, 0, 0, 7 gives 7. Other requests have other fields at that place.
    std::int32_t FlagsSent(std::size_t index) const {
        const Base::Bytes fields = SentFields(index);
        return static_cast<std::int32_t>(fields[40] << 24 | fields[41] << 16 | fields[42] << 8 | fields[43]);
    }

    std::shared_ptr<TournamentSchedule> schedule;
    std::shared_ptr<Tournament> tournament;
};

TEST_F(RankingTest, AListFetchBringsItsScheduleUpToDateFirst) {
    Fields schedules;
    schedules.Long(1).Int(1).Utf("{}").Tournament(10, 100).Long(0).Long(0);
    Fields ranking;
    ranking.Unsigned(7, 8).Int(1).Long(50).Int(0).Unsigned(0, 8);
    Answering({Fields().Segment(4, schedules).Answer(), Fields().Segment(4, schedules).Segment(5, ranking).Answer()});
    // Must be in place before the list is asked for, as clan lists get their names from it. The
    // book is empty, so clan 7 ends up with the substitute name checked below.
    session->ClanFactory = std::make_unique<Testing::ClanBook>(*session, std::map<std::uint64_t, std::string>{});
    Answer<Tournament, ScoreList<ClanScore>> clans;
    tournament->GetClanScores(clans.Callback());
    // The login, then the schedule, then the ranking: a single call for the list leads to two
    // requests.
    ASSERT_EQ(server.Requests.size(), 3u);
    EXPECT_THAT(server.Requests[1].URL, testing::EndsWith("/getTournaments"));
    EXPECT_THAT(server.Requests[2].URL, testing::EndsWith("/getRankings"));
    EXPECT_EQ(FlagsSent(2), 1);
    ASSERT_TRUE(clans.Value<1>());
    EXPECT_EQ(clans.Value<1>()->Scores.at(0)->Name, "(unknown team 7)");

    Answer<Tournament> refreshed;
    // MinValue accepts a list of any age, so the one just fetched is enough and the callback is
    // answered without a request.
    tournament->RefreshScores(Base::DateTime::MinValue(), LeaderboardType::ClanRankings, refreshed.Callback());
    EXPECT_FALSE(refreshed.Envelope) << "the list is fresh";
    EXPECT_EQ(refreshed.Value(), tournament);
}

TEST_F(RankingTest, RefreshingScoresAsksOnceForAllThatIsWanted) {
    Answer<Tournament> withoutClan;
    // Asked for a clan's ranking alone, a player without a clan leaves nothing to fetch, yet the
    // callback still has to be called once.
    tournament->RefreshScores(Base::DateTime::MaxValue(), LeaderboardType::ClanMVPs, withoutClan.Callback());
    EXPECT_EQ(withoutClan.Calls, 1);
    EXPECT_FALSE(withoutClan.Envelope) << "a player without a clan has no clan's ranking to refresh";

    Answering({Fields().Answer()});
    Answer<Tournament> all;
    tournament->RefreshScores(Base::DateTime::MaxValue(),
                              LeaderboardType::ClanRankings | LeaderboardType::OverallMVPs | LeaderboardType::ClanMVPs,
                              all.Callback());
    ASSERT_EQ(server.Requests.size(), 2u);
    // All three kinds go in one request: 7 is 1 + 2 + 4, with ClanRankings as the 1 seen in the
    // test above. The clan's own ranking stays in the flags here although the player has no clan.
    EXPECT_EQ(FlagsSent(1), 7);
    EXPECT_EQ(all.Calls, 1);
}

TEST_F(RankingTest, TournamentsNotFoundStillCountsAsACheckOfTheRecentOnes) {
    Answering({Fields().Segment(1, Fields().Utf("Tournaments not found")).Answer()});
    Answer<Tournament[]> first;
    schedule->GetRecentTournaments(first.Callback());
    EXPECT_EQ(first.Error(), ErrorType::TournamentsNotFound);
    const Base::Bytes fields = SentFields(1);
    // The fourth eight-byte field of the request, bytes 24 to 31, holds -1.
    EXPECT_EQ(Base::Bytes(fields.begin() + 24, fields.begin() + 32), Fields().Long(-1).Data);

    Answer<Tournament[]> second;
    schedule->GetRecentTournaments(second.Callback());
    // The failed lookup is remembered as a check, so asking again right away is answered from what
    // is known and the count stays at two.
    EXPECT_FALSE(second.Envelope);
    EXPECT_EQ(server.Requests.size(), 2u);
}

TEST_F(RankingTest, AnEleventhListOfOneKindEvictsTheOldestOfThatKind) {
    // Made before all the others, so a limit shared between the kinds would drop this one first.
    // The eleven player lists have clans 0 to 10; with ten kept, only clan 0 goes.
    const auto clans = session->ClanScoreListFactory->GetCachedOrCreateNew({1, 10, 0});
    for (std::uint64_t clan = 0; clan < 11; ++clan)
        session->PlayerScoreListFactory->GetCachedOrCreateNew({1, 10, clan});
    EXPECT_FALSE(session->PlayerScoreListFactory->GetCached({1, 10, 0}));
    EXPECT_TRUE(session->PlayerScoreListFactory->GetCached({1, 10, 10}));
    EXPECT_EQ(session->ClanScoreListFactory->GetCached({1, 10, 0}), clans);
}

TEST_F(RankingTest, TheKindOfRankingFixesTheFieldsOfItsRows) {
    // Asked for all kinds without a clan, the service may still answer a clan's ranking for clan 0.
    Fields schedules;
    schedules.Long(1).Int(1).Utf("{}").Tournament(10, 100).Long(0).Long(0);
    // The start that both kinds of row share: player 7, rank 2, name "Bo". Each kind continues
    // from its own copy.
    Fields row;
    row.Unsigned(7, 8).Int(2).Utf("Bo");
    Fields clanPlayers = row;
    clanPlayers.Byte(1).Byte(0).Long(0).Long(40).Int(-1).Byte(0).Unsigned(0, 8);
    Fields overall = row;
    // An overall row carries the player's clan, 9, right after the name; a clan's row has no such
    // field. Reading one kind as the other would shift the remaining fields by eight bytes.
    overall.Unsigned(9, 8).Byte(0).Byte(0).Long(0).Long(30).Int(1).Byte(0).Unsigned(0, 8);
    Answering({Fields().Segment(4, schedules).Segment(7, clanPlayers).Answer(),
               Fields().Segment(4, schedules).Segment(6, overall).Answer()});
    // Asks for the given kinds and returns the first row of the first list, or null when there is
    // no list, no row, or a list of another score type.
    const auto rankedAs = [this](LeaderboardType kinds) {
        Answer<ScoreList<>[]> ranked;
        session->GetRankings("", 0, 1, {}, 10, 1, kinds, ranked.Callback());
        EXPECT_EQ(ranked.Error(), ErrorType::NoError);
        const auto list =
            ranked.Value().empty() ? nullptr : std::dynamic_pointer_cast<ScoreList<PlayerScore>>(ranked.Value()[0]);
        return list && !list->Scores.empty() ? list->Scores[0] : nullptr;
    };

    const std::shared_ptr<PlayerScore> inClan = rankedAs(LeaderboardType::OverallMVPs | LeaderboardType::ClanMVPs);
    ASSERT_TRUE(inClan);
    EXPECT_EQ(inClan->ClanRank, 2);
    EXPECT_TRUE(inClan->DisplaySocialImage);
    EXPECT_EQ(inClan->Value, 40);
    EXPECT_EQ(inClan->ClanRankChange, -1);
    // The rank 2 was read from a clan's ranking, so it must not show as an overall rank. The
    // second answer has the same 2 and puts it in OverallRank instead.
    EXPECT_EQ(inClan->OverallRank, 0);
    const std::shared_ptr<PlayerScore> best = rankedAs(LeaderboardType::OverallMVPs);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->ClanID, 9u);
    EXPECT_EQ(best->OverallRank, 2);
    EXPECT_EQ(best->Value, 30);
}

TEST_F(RankingTest, OnlyTheRankingsOfThePlayersOwnSideHoldItsEntry) {
    // Registered in clan 7.
    Fields schedules;
    schedules.Long(1).Int(1).Utf("{}").Tournament(10, 100, true);
    // The player's own record: clan 7 and the score 40, which the overall entry is checked
    // against.
    schedules.Unsigned(7, 8).Long(3).Long(40).Long(90).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Byte(0).Byte(0);
    schedules.Long(0).Long(0);
    // Only the closing id 0 and no rows, so an entry found below can only come from the
    // tournament's record.
    const Fields noRows = Fields().Unsigned(0, 8);
    const auto answer = [&](int type) { return Fields().Segment(4, schedules).Segment(type, noRows).Answer(); };
    // The segment types follow the order of the ownEntry calls below: one overall list, then three
    // clan lists. Moving a call means moving its answer.
    Answering({answer(6), answer(7), answer(7), answer(7)});
    // Fetches one kind of ranking for one clan and returns the entry the list holds for the local
    // player, or null when it holds none.
    const auto ownEntry = [this](std::uint64_t clan, LeaderboardType kind) {
        Answer<ScoreList<>[]> ranked;
        session->GetRankings("", clan, 1, {}, 10, 1, kind, ranked.Callback());
        EXPECT_EQ(ranked.Error(), ErrorType::NoError);
        const auto list =
            ranked.Value().empty() ? nullptr : std::dynamic_pointer_cast<ScoreList<PlayerScore>>(ranked.Value()[0]);
        EXPECT_TRUE(list);
        return list ? list->PlayerScore : nullptr;
    };
    const std::shared_ptr<PlayerScore> overall = ownEntry(0, LeaderboardType::OverallMVPs);
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->Value, 40);
    EXPECT_EQ(ownEntry(7, LeaderboardType::ClanMVPs), tournament->PlayerScore) << "the player's own clan";
    EXPECT_FALSE(ownEntry(5, LeaderboardType::ClanMVPs)) << "another clan";
    EXPECT_EQ(ownEntry(0, LeaderboardType::ClanMVPs), tournament->PlayerScore) << "clan 0 is the overall list";
}

TEST_F(RankingTest, AFinishedTournamentIsAnnouncedEvenWhenALaterSegmentFails) {
    Fields schedules;
    schedules.Long(1).Int(1).Utf("{}").Tournament(10, 171, true);
    schedules.Unsigned(0, 8).Long(1).Long(7).Long(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Byte(0).Byte(0);
    schedules.Long(0).Long(0);
    Fields cutShort;
    // The row breaks off after the player's id and rank, so reading its name fails once the
    // schedule segment before it has been read.
    cutShort.Unsigned(7, 8).Int(1);
    Answering({Fields().Segment(4, schedules).Segment(6, cutShort).Answer()});
    // Has to be observing before the request, because the notification is sent while GetRankings
    // is still running.
    EndedCounter ended;
    ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&ended, &EndedCounter::Note,
                                                                   Tournament::EndedNotification);
    Answer<ScoreList<>[]> ranked;
    session->GetRankings("", 0, 1, {}, 10, 1, LeaderboardType::OverallMVPs, ranked.Callback());

    EXPECT_EQ(ranked.Calls, 1);
    EXPECT_EQ(ranked.Error(), ErrorType::BadResponse);
    EXPECT_EQ(tournament->RawState, 171) << "what was read stays read";
    // Comparing the whole list of senders shows that the end was announced exactly once, and by
    // this tournament.
    EXPECT_EQ(ended.Senders, std::vector{tournament.get()});
    EXPECT_FALSE(world.TakeErrors().empty());
}

}  // namespace
}  // namespace Zarel::Ondrel::Rallyhub
