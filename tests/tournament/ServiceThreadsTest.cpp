// The client against the stand-in service, over TLS on loopback.

#include "Calls.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/TimeUtil.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/tournament/ClanBook.h"
#include "support/tournament/TournamentServer.h"
#include "tournament/RallyhubSession.h"

#include <gmock/gmock.h>

#include <array>

namespace Zarel::Ondrel::Rallyhub {
namespace {

using testing::StartsWith;
using Testing::TournamentServer;

// In milliseconds, like Now() and the start and end times given to the server.
constexpr std::int64_t Hour = 3'600'000;

// Reads the client's corrected clock, so it gives useful times only after the fixture has set the
// offset.
std::int64_t Now() {
    return ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime().ToUnixMilliseconds();
}

class ServiceTest : public testing::Test {
protected:
    ServiceTest() {
        // The world knows no boot time, so its best guess would count from 1970.
        ::Zarel::Util::TimeUtil::SetTimeOffset(Base::DateTime(2024, 1, 1, 12, 0, 0, Base::DateTimeKind::Utc) -
                                               ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime());
        // Must follow the offset above, which Now() already includes. Otherwise the service would
        // start at a different time from the client.
        server.SetTime(Now());
        // Schedule 1 is the one that Schedule() asks for.
        server.AddSchedule(1, R"({"name": "weekly"})");
    }

    std::unique_ptr<RallyhubSession> NewSession() {
        auto session = std::make_unique<RallyhubSession>(TournamentServer::AppID);
        // The clan book needs the finished session, so it is put in afterwards. It knows clans 7
        // and 8, and the session owns it.
        session->ClanFactory = std::make_unique<Testing::ClanBook>(
            *session, std::map<std::uint64_t, std::string>{{7, "Reds"}, {8, "Blues"}});
        return session;
    }

    // Returns at once if the callback has already run, as it does for answers from memory. A
    // failed assertion here leaves only this helper, so the calling test goes on to its next line.
    template <class... T>
    void Await(const Answer<T...>& answer) {
        ASSERT_TRUE(world.Await([&answer] { return answer.Calls > 0; }));
    }

    /// Moves the client's clock and the service's together.
    void Advance(double hours) {
        world.Clock().Advance(Base::TimeSpan::FromHours(hours));
        // Now() has to be read after the client's clock has moved, or the service would stay
        // behind by the whole step.
        server.SetTime(Now());
    }

    std::shared_ptr<LocalPlayer> Registered(RallyhubSession& session, std::string key = "ada-key") {
        const std::shared_ptr<LocalPlayer> local = session.LocalPlayer();
        local->Name = "Ada";
        Answer<LocalPlayer> registered;
        // The callback writes into the local Answer, so the wait below has to come before this
        // function returns.
        local->Register(std::move(key), registered.Callback());
        Await(registered);
        EXPECT_EQ(registered.Error(), ErrorType::NoError);
        return local;
    }

    // Fetches schedule 1 and waits for it. The session keeps its own hold on the schedule, so a
    // caller may let the result go.
    std::shared_ptr<TournamentSchedule> Schedule(RallyhubSession& session) {
        Answer<TournamentSchedule> fetched;
        session.TournamentScheduleFactory->Get(1, RallyhubSession::NoTimeRequirement(), {}, fetched.Callback());
        Await(fetched);
        return fetched.Value();
    }

    // Counts over the server's whole life, across the sessions of a test. To check a single step,
    // take the count before it and compare.
    int RequestsOf(std::string_view action) const {
        const auto requests = server.Requests();
        return static_cast<int>(std::ranges::count(requests, action, &TournamentServer::Request::Action));
    }

    Testing::World world;
    TournamentServer server;
};

TEST_F(ServiceTest, RegistersJoinsSubmitsAndReadsTheRankingsThatANewSessionStillFinds) {
    // Started an hour ago and open for another day, so it is running throughout the test.
    server.AddTournament({.ID = 10, .Start = Now() - Hour, .End = Now() + 24 * Hour});
    const std::uint64_t rival = server.AddPlayer("rival-key", "Rival");
    // The rival joins the same clan that the local player will join, so its 50 points count
    // towards the clan's total below.
    server.Join(rival, 10, 7);
    server.Score(rival, 10, 50);
    auto session = NewSession();

    const std::shared_ptr<LocalPlayer> local = session->LocalPlayer();
    // Set before registering, so that the registration itself has to carry the profile to the
    // service.
    local->SetProfileData(R"({"avatar": 3})");
    Registered(*session);
    ASSERT_EQ(local->RegistrationState, LocalPlayerRegistrationState::ExistingPlayer);
    const std::uint64_t id = local->PlayerID;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(server.ProfileOf(id), R"({"avatar": 3})");

    local->SetProfileData(R"({"avatar": 4})");
    Answer<LocalPlayer> updated;
    local->UpdateProfile(updated.Callback());
    Await(updated);
    EXPECT_EQ(updated.Value(), local);
    EXPECT_EQ(server.ProfileOf(id), R"({"avatar": 4})");
    // A successful update clears the mark, since the service now has the same data.
    EXPECT_FALSE(local->ProfileDataDirty);

    const std::shared_ptr<TournamentSchedule> schedule = Schedule(*session);
    ASSERT_EQ(schedule->Current().size(), 1u);
    const std::shared_ptr<Tournament> tournament = schedule->Current()[0];
    // Made by hand with the id of a clan in the book, not fetched through the factory. Joining
    // needs no more than that.
    const auto reds = std::make_shared<Clan>(*session, 7, "Reds");
    Answer<Tournament> joined;
    tournament->Join(reds, joined.Callback());
    Await(joined);
    EXPECT_EQ(joined.Error(), ErrorType::NoError);
    EXPECT_TRUE(tournament->Registered);
    EXPECT_EQ(tournament->PlayerClanID, 7u);

    Answer<Tournament> submitted;
    tournament->SubmitScore(120, 1, submitted.Callback());
    Await(submitted);
    EXPECT_EQ(submitted.Error(), ErrorType::NoError);
    EXPECT_EQ(submitted.Value(), tournament);
    EXPECT_EQ(server.BestScore(id, 10), 120);
    EXPECT_EQ(tournament->PlayerScore->Value, 120);
    // 120 beats the rival's 50, so the submission's own answer already puts the player first.
    EXPECT_EQ(tournament->PlayerScore->OverallRank, 1);

    Answer<Player, Clan> ownClan;
    local->GetClan(10, ownClan.Callback());
    Await(ownClan);
    EXPECT_FALSE(ownClan.Envelope) << "the clan was known from the entry";
    ASSERT_TRUE(ownClan.Value<1>());
    EXPECT_EQ(ownClan.Value<1>()->Name, "Reds");

    Answer<Tournament, ScoreList<ClanScore>> clans;
    // The three requests are started together and awaited afterwards, so they overlap and each
    // answer has to reach its own callback.
    tournament->GetClanScores(clans.Callback());
    Answer<Tournament, ScoreList<PlayerScore>> best;
    tournament->GetTopPlayersScores(best.Callback());
    Answer<Tournament, ScoreList<PlayerScore>> ofReds;
    tournament->GetClanTopPlayerScores(*reds, ofReds.Callback());
    Await(clans);
    Await(best);
    Await(ofReds);

    ASSERT_EQ(clans.Value<1>()->Scores.size(), 1u);
    const ClanScore& clan = *clans.Value<1>()->Scores[0];
    EXPECT_EQ(clan.Name, "Reds");
    // The clan's value is the sum of its members: 120 from the local player and 50 from the rival.
    EXPECT_EQ(clan.Value, 170);
    EXPECT_TRUE(clan.IsLocalPlayerScore());
    EXPECT_EQ(clans.Value<1>()->PlayerScore->ClanID, 7u);
    EXPECT_TRUE(tournament->ClanScore->IsLocalPlayerScore());
    EXPECT_EQ(clans.Value<0>(), tournament);

    const auto names = [](const ScoreList<PlayerScore>& list) {
        std::vector<std::string> result;
        for (const auto& score : list.Scores)
            result.push_back(score->Name + " " + std::to_string(score->Value));
        return result;
    };
    EXPECT_EQ(names(*best.Value<1>()), (std::vector<std::string>{"Ada 120", "Rival 50"}));
    EXPECT_TRUE(best.Value<1>()->Scores[0]->IsLocalPlayerScore());
    EXPECT_FALSE(best.Value<1>()->Scores[1]->IsLocalPlayerScore());
    // Both players belong to clan 7, so the clan's list equals the overall one here.
    EXPECT_EQ(names(*ofReds.Value<1>()), (std::vector<std::string>{"Ada 120", "Rival 50"}));
    EXPECT_EQ(ofReds.Value<1>()->ClanID, 7u);
    for (const auto& request : server.Requests())
        EXPECT_TRUE(request.SignatureValid) << request.Action;

    // Taken while the session is alive, because the next session needs it to log in.
    const TournamentNotificationKey key = session->TournamentNotificationKey();
    session.reset();
    auto next = NewSession();
    Answer<LocalPlayer> login;
    // Only the key, the player id and the notification key pass from the old session to the new
    // one. Everything else must come from the service.
    next->Login("ada-key", id, key, login.Callback());
    Await(login);
    EXPECT_EQ(login.Error(), ErrorType::NoError);
    EXPECT_EQ(next->LocalPlayer()->RegistrationState, LocalPlayerRegistrationState::ExistingPlayer);
    EXPECT_EQ(next->LocalPlayer()->Name, "Ada");
    // The test asked the new session for no schedule, so the tournament and its score must have
    // arrived through the login.
    const std::shared_ptr<Tournament> found = next->TournamentFactory->GetCached(10);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->Registered);
    EXPECT_EQ(found->PlayerScore->Value, 120);
}

/// The local clock's offset from UTC, and the score key of a day's best on the day the tournament runs.
struct Zone {
    double OffsetHours;
    // Built as the year times 366 plus the day of the year, so that no two days share a key. The
    // first day of 2024 gives 740785.
    std::uint64_t DailyKey;
};

// Runs the service fixture once for each zone.
class SteppedClockTest : public ServiceTest, public testing::WithParamInterface<Zone> {};

TEST_P(SteppedClockTest, ATournamentRunsThroughItsFourStates) {
    // Noon UTC on 1 January 2024; the tournament runs from one in the afternoon for two hours.
    world.Clock().SetLocalOffset(Base::TimeSpan::FromHours(GetParam().OffsetHours));
    // Runs from 13:00 to 15:00 UTC. The steps below go to 13:06, 15:06 and 16:06, so each falls
    // into another state.
    server.AddTournament({.ID = 20, .Start = Now() + Hour, .End = Now() + 3 * Hour, .ScoreType = 2});
    EndedCounter ended;
    ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&ended, &EndedCounter::Note,
                                                                   Tournament::EndedNotification);
    auto session = NewSession();
    Registered(*session);
    const std::shared_ptr<TournamentSchedule> schedule = Schedule(*session);
    ASSERT_EQ(schedule->Upcoming().size(), 1u);
    const std::shared_ptr<Tournament> tournament = schedule->Upcoming()[0];
    EXPECT_EQ(tournament->State(), TournamentState::NotStarted);

    Answer<Tournament[]> upcoming;
    schedule->GetUpcomingTournaments(upcoming.Callback());
    // Checked without waiting: nothing is due to change yet, so the callback must have run inside
    // the call.
    EXPECT_EQ(upcoming.Calls, 1) << "from memory";
    EXPECT_FALSE(upcoming.Envelope);
    Answer<Tournament[]> current;
    schedule->GetCurrentTournaments(current.Callback());
    // An empty set is an answer as well. Since no start has passed, it needs no request.
    EXPECT_FALSE(current.Envelope);
    EXPECT_TRUE(current.Value().empty());

    Advance(1.1);
    // The schedule was already fetched once, so the test counts only what the next call adds.
    const int before = RequestsOf("getTournaments");
    Answer<Tournament[]> started;
    schedule->GetCurrentTournaments(started.Callback());
    Await(started);
    EXPECT_TRUE(started.Envelope) << "the upcoming tournament's start has passed";
    EXPECT_EQ(RequestsOf("getTournaments"), before + 1);
    // The refreshed schedule holds the same object as before, now in another state, so references
    // that the game keeps stay valid.
    EXPECT_EQ(started.Value(), std::vector{tournament});
    EXPECT_EQ(tournament->State(), TournamentState::Active);
    EXPECT_TRUE(schedule->Upcoming().empty());

    Answer<Tournament> joined;
    // Joins without a clan.
    tournament->Join(nullptr, joined.Callback());
    Await(joined);
    Answer<Tournament> submitted;
    tournament->SubmitScore(30, 1, submitted.Callback());
    Await(submitted);
    EXPECT_EQ(submitted.Error(), ErrorType::NoError);
    // The key follows the player's local day, so it depends on the zone and not just on the UTC
    // date.
    EXPECT_EQ(server.Requests().back().ScoreKey, GetParam().DailyKey);

    Advance(2);
    Answer<Tournament[]> completing;
    schedule->GetCurrentTournaments(completing.Callback());
    Await(completing);
    EXPECT_TRUE(completing.Envelope) << "the current tournament's end has passed";
    // The end has passed but the service has not finished counting. In this state the tournament
    // is in neither the current nor the recent set, and its end is not announced.
    EXPECT_EQ(tournament->State(), TournamentState::Completing);
    EXPECT_TRUE(completing.Value().empty());
    EXPECT_TRUE(schedule->Recent().empty());
    EXPECT_TRUE(ended.Senders.empty());

    Advance(1);
    Answer<Tournament[]> recent;
    schedule->GetRecentTournaments(recent.Callback());
    Await(recent);
    EXPECT_EQ(recent.Error(), ErrorType::NoError);
    EXPECT_EQ(tournament->State(), TournamentState::Completed);
    EXPECT_EQ(recent.Value(), std::vector{tournament});
    // Announced once, with the tournament itself as the sender.
    EXPECT_EQ(ended.Senders, std::vector{tournament.get()});
    // The service is asked for rankings last, before the finished tournament is handed out.
    EXPECT_EQ(server.Requests().back().Action, "getRankings");

    Answer<Tournament[]> again;
    schedule->GetRecentTournaments(again.Callback());
    // Asked again without moving the clock, so the answer comes from memory and inside the call.
    EXPECT_EQ(again.Calls, 1);
    EXPECT_FALSE(again.Envelope) << "confirmed a moment ago";

    // Every answer that lists the finished tournament announces it again.
    Answer<Tournament> refreshed;
    tournament->Refresh("", refreshed.Callback());
    Await(refreshed);
    EXPECT_EQ(ended.Senders.size(), 2u);
}

// The score is submitted at 13:06 UTC on 1 January. Eleven hours ahead it is already 00:06 on the
// 2nd, hence day 2. Ten hours behind it is 03:06 on the 1st, still day 1.
INSTANTIATE_TEST_SUITE_P(Zones, SteppedClockTest,
                         testing::Values(Zone{0, 2024 * 366 + 1}, Zone{11, 2024 * 366 + 2}, Zone{-10, 2024 * 366 + 1}));

// One row of the table below: how to make the service misbehave, and the error that the caller
// should see.
struct BadAnswer {
    std::string Name;
    std::function<void(TournamentServer&)> Prepare;
    ErrorType Expected;
};

// Builds an uncompressed answer with one segment: a type byte, a four-byte length, the payload and
// a closing zero. The payload is 4 bytes plus the 8-byte time, so the length is 12 and the whole
// answer 18 bytes.
Base::Bytes HeadersWithTime(std::int64_t milliseconds) {
    Base::Bytes payload{1, 0, 0, 0};
    // Highest byte first, as the client reads it. The cast to unsigned keeps the bit pattern of
    // negative times, so 1000 ends in the bytes 3 and 232.
    for (int shift = 56; shift >= 0; shift -= 8)
        payload.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(milliseconds) >> shift));
    // Only the last length byte is filled in, which holds for payloads below 256 bytes.
    Base::Bytes answer{2, 0, 0, 0, static_cast<std::uint8_t>(payload.size())};
    for (const std::uint8_t byte : payload)
        answer.push_back(byte);
    answer.push_back(0);
    return answer;
}

TEST_F(ServiceTest, EachBadAnswerEndsInOneCallbackWithItsError) {
    const Base::Bytes wellFormed = TournamentServer::Compress(HeadersWithTime(0));
    // The truncated row loses 6 of the 8 bytes that close a gzip stream, so the data is whole but
    // its checksum and size are not. The large row unpacks to one byte more than 65 MiB from a
    // small body. The time before the calendar is one millisecond ahead of 1 January of year 1.
    const std::vector<BadAnswer> cases{
        {"not gzip", [](TournamentServer& s) { s.AnswerWith(Base::ToBytes("plain words")); }, ErrorType::BadResponse},
        {"truncated gzip",
         [&](TournamentServer& s) { s.AnswerWith(Base::Bytes(wellFormed.begin(), wellFormed.end() - 6)); },
         ErrorType::BadResponse},
        {"segment cut short",
         [](TournamentServer& s) {
             // The segment announces 50 bytes but only 2 follow.
             s.AnswerWithGzipped(Base::Bytes{4, 0, 0, 0, 50, 1, 2});
         },
         ErrorType::BadResponse},
        {"field cut short",
         [](TournamentServer& s) {
             // Here the segment's length is right, but its 3 bytes are too few for the fields
             // inside, which take 12 in a complete header.
             s.AnswerWithGzipped(Base::Bytes{2, 0, 0, 0, 3, 1, 0, 0, 0});
         },
         ErrorType::BadResponse},
        {"gzip bomb",
         [](TournamentServer& s) { s.AnswerWith(TournamentServer::Compress(Base::Bytes((65u << 20) + 1, 0))); },
         ErrorType::BadResponse},
        {"time far beyond the calendar",
         [](TournamentServer& s) { s.AnswerWithGzipped(HeadersWithTime(std::numeric_limits<std::int64_t>::max())); },
         ErrorType::BadResponse},
        {"time before the calendar",
         [](TournamentServer& s) { s.AnswerWithGzipped(HeadersWithTime(-62'135'596'800'001)); },
         ErrorType::BadResponse},
        {"status 500", [](TournamentServer& s) { s.AnswerWith(Base::ToBytes("oops"), 500); }, ErrorType::ServerError},
        {"status 503", [](TournamentServer& s) { s.AnswerWith(Base::ToBytes("busy"), 503); }, ErrorType::NetworkError},
        {"a stall",
         [](TournamentServer& s) {
             s.TrustWithStall(1);
             // No answer at all counts as a network error, like status 503, and not as a bad
             // response.
             s.Stall();
         },
         ErrorType::NetworkError},
    };
    for (const BadAnswer& bad : cases) {
        SCOPED_TRACE(bad.Name);
        // A fresh session for each row, so no state from an earlier failure can hide or cause the
        // next one.
        auto session = NewSession();
        bad.Prepare(server);
        Answer<LocalPlayer> checked;
        session->Login("ada-key", 0, {}, checked.Callback());
        Await(checked);
        // Extra frames give a mistaken second callback the time to show up before the calls are
        // counted.
        world.StepFrames(3);
        EXPECT_EQ(checked.Calls, 1);
        EXPECT_EQ(checked.Error(), bad.Expected);
        // The local player is handed over even on failure, so a caller can rely on the value and
        // must look at the error instead.
        EXPECT_EQ(checked.Value(), session->LocalPlayer());
        EXPECT_EQ(session->LocalPlayer()->RegistrationState, LocalPlayerRegistrationState::Unknown);
        // When the exchange itself failed, the detail names the call. For answers that arrived but
        // could not be read, the test leaves the wording open.
        if (bad.Expected != ErrorType::BadResponse) {
            EXPECT_THAT(*checked.Envelope->Error->Detail(), StartsWith("Failed to make \"checkRegistered\" call: "));
        }
        // Each failure is logged too. Taking the errors empties the list, so the next row has to
        // log its own.
        EXPECT_FALSE(world.TakeErrors().empty());
        // Undoes the row's preparation before the next one sets up its own.
        server.AnswerNormally();
    }
    // A well-formed answer with an extreme but representable time is read.
    auto session = NewSession();
    // This is the very start of the year 10000, just past the last date that can be held. It must
    // be read as a time within the calendar's last second and not be refused.
    server.AnswerWithGzipped(HeadersWithTime(253'402'300'800'000));
    Answer<LocalPlayer> checked;
    session->Login("ada-key", 0, {}, checked.Callback());
    Await(checked);
    EXPECT_EQ(checked.Error(), ErrorType::NoError);
    EXPECT_GT(checked.Envelope->Headers.Comparison, Base::DateTime::MaxValue() - Base::TimeSpan::FromSeconds(1));
}

TEST_F(ServiceTest, TheServiceRefusesARequestSignedWithAnotherSalt) {
    // Set before the session is made, so the login below is already signed with the other salt.
    Platform::Settings::Instance().Set(RallyhubSession::SecretSaltSetting, "00112233445566778899");
    auto session = NewSession();
    Answer<LocalPlayer> checked;
    session->Login("ada-key", 0, {}, checked.Callback());
    Await(checked);
    EXPECT_EQ(checked.Error(), ErrorType::BadRequest);
    // The service answers with a refusal in words, which the client keeps as the detail and maps
    // to the error type.
    EXPECT_EQ(checked.Envelope->Error->Detail(), "Error parsing request: bad signature");
    // Exactly one request: the client does not try again after a refusal.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(server.Requests()[0].SignatureValid);
}

TEST_F(ServiceTest, ConcurrentReadsShareOneFetch) {
    const std::uint64_t rival = server.AddPlayer("rival-key", "Rival");
    auto session = NewSession();
    Answer<Player> first;
    Answer<Player> second;
    session->PlayerFactory->Get(rival, RallyhubSession::NoTimeRequirement(), {}, first.Callback());
    // Issued before the world has stepped, so the first fetch is still under way and this call
    // joins it.
    session->PlayerFactory->Get(rival, RallyhubSession::NoTimeRequirement(), {}, second.Callback());
    Await(first);
    Await(second);
    EXPECT_EQ(RequestsOf("getPlayerProfile"), 1);
    // Both callers receive the very same response object, not two equal ones.
    EXPECT_EQ(first.Envelope, second.Envelope);
    ASSERT_TRUE(first.Value());
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_EQ(first.Value()->Name, "Rival");

    Answer<Player> cached;
    session->PlayerFactory->Get(rival, RallyhubSession::NoTimeRequirement(), {}, cached.Callback());
    // No wait comes before this check, so the callback must have run inside Get.
    EXPECT_EQ(cached.Calls, 1);
    EXPECT_FALSE(cached.Envelope) << "an answer from the cache carries no response";
    EXPECT_EQ(cached.Value(), first.Value());
}

TEST_F(ServiceTest, SixtyListedTournamentsSurviveACapacityOfFifty) {
    for (int index = 0; index < 60; ++index) {
        // Finished, running and upcoming, twenty of each.
        const std::int64_t start = Now() + std::array{-48, -1, 48}[index % 3] * Hour;
        // Each lasts two hours, so a start 48 hours ago is finished, one an hour ago is running,
        // and one in 48 hours is upcoming.
        server.AddTournament({.ID = 100 + index, .Start = start, .End = start + 2 * Hour});
    }
    auto session = NewSession();
    const std::shared_ptr<TournamentSchedule> schedule = Schedule(*session);
    EXPECT_EQ(schedule->Recent().size(), 20u);
    EXPECT_EQ(schedule->Current().size(), 20u);
    EXPECT_EQ(schedule->Upcoming().size(), 20u);
    // Plenty of unlisted tournaments besides.
    for (std::int64_t id = 1000; id < 1200; ++id)
        session->TournamentFactory->GetCachedOrCreateNew(id);

    // The three sets are gathered into one list, so the check below covers all sixty.
    std::vector<std::shared_ptr<Tournament>> listed = schedule->Recent();
    for (const auto& set : {schedule->Current(), schedule->Upcoming()})
        listed.insert(listed.end(), set.begin(), set.end());
    for (const std::shared_ptr<Tournament>& tournament : listed)
        EXPECT_EQ(session->TournamentFactory->GetCached(tournament->TournamentID), tournament)
            << tournament->TournamentID;
    // The earliest of the 200 unlisted ids, and so the first to be evicted.
    EXPECT_FALSE(session->TournamentFactory->GetCached(1000)) << "the unlisted ones are bounded";
    // Sixty are pinned by the schedule, and fifty more fit into the capacity, which counts only
    // unpinned objects.
    EXPECT_EQ(session->TournamentFactory->CachedTournaments().size(), 60u + 50u);
}

TEST_F(ServiceTest, AClanAskedForThroughAProfileComesOnceOrIsNoneWhenTheClanFactoryHasGone) {
    server.AddTournament({.ID = 10, .Start = Now() - Hour, .End = Now() + Hour});
    const std::uint64_t rival = server.AddPlayer("rival-key", "Rival");
    server.Join(rival, 10, 7);
    struct Case {
        const char* Name;
        bool FactoryStays;
        std::optional<std::string> Clan;
    };
    // Both rows make the same request and differ only in whether the clan factory is still there
    // when the profile arrives.
    for (const Case& row : {Case{"the factory stays", true, "Reds"}, Case{"the factory goes", false, std::nullopt}}) {
        SCOPED_TRACE(row.Name);
        auto session = NewSession();
        // Known by id only, so the clan has to be learned from a profile request first.
        const std::shared_ptr<Player> player = session->PlayerFactory->GetCachedOrCreateNew(rival);
        Answer<Player, Clan> clan;
        player->GetClan(10, clan.Callback());
        // Removed after the request has been sent and before its answer is handled, which is the
        // moment this test is about.
        if (!row.FactoryStays)
            session->ClanFactory.reset();
        Await(clan);
        world.StepFrames(3);
        EXPECT_EQ(clan.Calls, 1);
        EXPECT_EQ(clan.Value<0>(), player);
        // A missing clan becomes an empty optional, so both rows can be compared in the same way.
        EXPECT_EQ(clan.Value<1>() ? std::optional(clan.Value<1>()->Name) : std::nullopt, row.Clan);
        EXPECT_EQ(world.Logged("No clan factory to fetch clan 7"), !row.FactoryStays);
    }
    // One request per row. The second session starts with its own empty cache and cannot use what
    // the first one fetched.
    EXPECT_EQ(RequestsOf("getPlayerProfile"), 2);
}

TEST_F(ServiceTest, DroppingTheSessionAbandonsItsCallsAndLeavesNothingBehind) {
    server.AddTournament({.ID = 10, .Start = Now() - Hour, .End = Now() + Hour});
    auto session = NewSession();
    Registered(*session);
    // Weak references only: the temporary result is gone after this line, so from here on the
    // session's side alone keeps the objects alive.
    std::weak_ptr<TournamentSchedule> schedule = Schedule(*session);
    std::weak_ptr<Tournament> tournament = session->TournamentFactory->GetCached(10);
    std::weak_ptr<LocalPlayer> local = session->LocalPlayer();
    // Without this check the expiry tests at the end could pass on an object that was never there.
    ASSERT_FALSE(tournament.expired());

    // Stalls only now, because the registration and the schedule above need real answers.
    server.Stall();
    Answer<Player> never;
    // MaxValue rules out an answer from memory, so a request has to go out.
    session->PlayerFactory->Get(local.lock()->PlayerID, Base::DateTime::MaxValue(), {}, never.Callback());
    // Waits until the service has received the request, so that the session is dropped in the
    // middle of a call and not before it.
    ASSERT_TRUE(world.Await([this] { return RequestsOf("getPlayerProfile") == 1; }));
    session.reset();
    world.StepFrames(3);
    // An abandoned call stays silent. Its callback is not even run with an error.
    EXPECT_EQ(never.Calls, 0);
    EXPECT_TRUE(schedule.expired());
    EXPECT_TRUE(tournament.expired());
    EXPECT_TRUE(local.expired());
}

TEST_F(ServiceTest, ACallbackMayDropItsOwnSession) {
    server.AddTournament({.ID = 10, .Start = Now() - Hour, .End = Now() + Hour});
    auto session = NewSession();
    std::weak_ptr<TournamentSchedule> held;
    int calls = 0;
    session->TournamentScheduleFactory->Get(
        1, RallyhubSession::NoTimeRequirement(), {},
        [&](const std::shared_ptr<Response<TournamentSchedule>>&, const std::shared_ptr<TournamentSchedule>& schedule) {
            ++calls;
            held = schedule;
            // Destroys the session while its own factory is still delivering the answer, so the
            // delivery must not touch the session after the callback returns.
            session.reset();
        });
    ASSERT_TRUE(world.Await([&] { return calls > 0; }));
    // Gives the remaining work time to finish and release the schedule, and would also reveal a
    // second call.
    world.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace Zarel::Ondrel::Rallyhub
