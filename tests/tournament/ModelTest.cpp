// The object model and its caches, without any exchange.

#include "Calls.h"
#include "foundation/time/TimeUtil.h"
#include "support/engine/World.h"
#include "support/tournament/TournamentServer.h"
#include "tournament/RallyhubSession.h"

#include <gmock/gmock.h>

#include <list>
#include <map>
#include <random>

namespace Zarel::Ondrel::Rallyhub {
namespace {

/// A cache whose fetches wait until the test answers them.
class Shelf : public CachingObjectFactory<int, ScoreList<>> {
public:
    Shelf(RallyhubSession& session, int capacity) : CachingObjectFactory(session, capacity) {}

    using CachingObjectFactory::Forget;

    // Stores a fresh object under the id, as a finished fetch would.
    void Insert(int id) { Complete(id, Make(id)); }
    std::shared_ptr<ScoreList<>> Make(int id, Base::DateTime updated = Base::DateTime(2024, 1, 1)) {
        auto made = std::make_shared<ScoreList<>>(Session());
        made->ClanID = static_cast<std::uint64_t>(id);
        made->LastUpdate = updated;
        return made;
    }
    // Expects no other fetch to be pending, because it answers index 0. Asking for something newer
    // than MaxValue makes Get fetch even when the id is already held, so this also replaces a
    // value.
    void Complete(int id, std::shared_ptr<ScoreList<>> value) {
        // A fetch stores what it brings; an insertion is the same path.
        Get(id, Base::DateTime::MaxValue(), {}, {});
        Answer(0, std::move(value));
    }
    // Finishes the fetch at this index, counted from the oldest one still waiting. A null value
    // stands for a fetch that brought nothing.
    void Answer(std::size_t index, std::shared_ptr<ScoreList<>> value) {
        // The callback leaves the list before it runs, so it may start another fetch without
        // disturbing the entry being answered.
        auto callback = std::move(Pending.at(index));
        Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(index));
        callback(std::make_shared<Response<ScoreList<>>>(), value);
    }

    std::vector<RallyhubCallback<ScoreList<>>> Pending;

protected:
    // A placeholder carries the earliest date, so it does not pass for data that was fetched.
    std::shared_ptr<ScoreList<>> CreateNew(const int& id) override { return Make(id, Base::DateTime::MinValue()); }
    void Fetch(const int&, Base::DateTime, const NoHint&, RallyhubCallback<ScoreList<>> callback) override {
        Pending.push_back(std::move(callback));
    }
};

class ModelTest : public testing::Test {
protected:
    // Declared before the session, so that it is built first and destroyed last.
    Testing::World world;
    RallyhubSession session{"quib"};
};

TEST_F(ModelTest, TheLeastRecentlyUsedUnpinnedObjectGoesFirst) {
    Shelf shelf(session, 2);
    shelf.Insert(1);
    shelf.Insert(2);
    // This lookup counts as a use. The order becomes 2, 1, so storing 3 in a cache of two evicts 2
    // and not 1.
    const std::shared_ptr<ScoreList<>> first = shelf.GetCached(1);
    shelf.Insert(3);
    EXPECT_FALSE(shelf.GetCached(2));
    EXPECT_TRUE(shelf.GetCached(1));
    EXPECT_TRUE(shelf.GetCached(3));

    // Pinning takes 1 out of the recency order, so it uses up none of the capacity. Of the ten ids
    // stored next, 18 and 19 remain beside it.
    shelf.Retain(1, first);
    for (int id = 10; id < 20; ++id)
        shelf.Insert(id);
    EXPECT_EQ(shelf.GetCached(1), first) << "pinned";
    EXPECT_EQ(shelf.UnpinnedCount(), 2u);
    // Release puts 1 back as the newest unpinned object. That makes three for a capacity of two,
    // so 18, the oldest, goes at once.
    EXPECT_TRUE(shelf.Release(1));
    EXPECT_TRUE(shelf.GetCached(1)) << "the newest now";
    EXPECT_FALSE(shelf.GetCached(18));
    // This lookup makes 19 newer than 1, which is why storing 20 below evicts 1.
    EXPECT_TRUE(shelf.GetCached(19));
    EXPECT_TRUE(shelf.Release(19)) << "present, though not pinned";
    EXPECT_FALSE(shelf.Release(99));

    shelf.Insert(20);
    EXPECT_FALSE(shelf.GetCached(1)) << "an evicted object";
    EXPECT_EQ(first->ClanID, 1u) << "stays whole for whoever holds it";
    // The cache has lost its link to the evicted object, so the same id now gives a different one,
    // even though the test still holds the first.
    EXPECT_NE(shelf.GetCachedOrCreateNew(1), first);
}

// Runs random operations on the cache and on a simple model side by side, and compares the two
// after each step. The model is slow but obvious: a list for the recency order and a map for the
// contents.
TEST_F(ModelTest, RandomUsesKeepTheOrderThatAPlainListWouldKeep) {
    // A few objects, which keep the table at its first sizes, and many, which make it grow while a long recency list
    // runs through it.
    for (const auto& [Capacity, groups, steps] :
         {std::tuple<std::size_t, int, int>{6, 12, 20'000}, {150, 120, 60'000}}) {
        SCOPED_TRACE(Capacity);
        // A plain list of the unpinned ids, oldest first, and what should be held under each id.
        struct Kept {
            std::shared_ptr<ScoreList<>> Value;
            bool Pinned = false;
        };
        std::list<int> unpinned;
        std::map<int, Kept> kept;
        // Moves the id to the newest end, or adds it there if it was not listed.
        const auto use = [&unpinned](int id) {
            unpinned.remove(id);
            unpinned.push_back(id);
        };
        // Removing one entry is enough, since a step adds at most one unpinned id and this runs
        // after each such addition.
        const auto evict = [&](std::size_t capacity) {
            if (unpinned.size() > capacity) {
                kept.erase(unpinned.front());
                unpinned.pop_front();
            }
        };

        Shelf shelf(session, static_cast<int>(Capacity));
        // The fixed seed repeats the same steps on each run, so a reported step number can be
        // reached again.
        std::mt19937 random(11);
        // Ids far apart and close together, so that many share a place in the index and runs of them form and break.
        std::vector<int> ids;
        // Group 3, for example, gives 3, 12288 and 3145729. Group 0 gives 0 twice and 1, so those
        // ids are simply drawn more often.
        for (int id = 0; id < groups; ++id)
            ids.insert(ids.end(), {id, id << 12, (id << 20) + 1});
        for (int step = 0; step < steps; ++step) {
            const int id = ids[random() % ids.size()];
            // Looked up before the step changes anything, so it tells whether the id was held
            // beforehand. The cache calls below do not touch the map, so the iterator stays valid
            // after them.
            const auto found = kept.find(id);
            // Out of twenty steps, about eight store, four look up, four pin, three release and
            // one forgets.
            switch (random() % 5) {
            case 0:
            case 1: {
                auto value = shelf.Make(id);
                shelf.Complete(id, value);
                // Only a new id can push another one out. Replacing a value leaves the count as it
                // was.
                if (found == kept.end()) {
                    kept[id].Value = value;
                    use(id);
                    evict(Capacity);
                } else {
                    found->second.Value = value;
                    // A pinned entry takes the new value but stays pinned, so it must not enter
                    // the recency list.
                    if (!found->second.Pinned)
                        use(id);
                }
                break;
            }
            case 2:
                ASSERT_EQ(shelf.GetCached(id), found == kept.end() ? nullptr : found->second.Value) << step;
                // A successful lookup renews an unpinned entry. A miss changes nothing.
                if (found != kept.end() && !found->second.Pinned)
                    use(id);
                break;
            case 3: {
                auto value = shelf.Make(id);
                shelf.Retain(id, value);
                // Retain stores the given value whether or not the id was held, and pins it. The
                // unpinned list can only shrink here, so no eviction follows.
                kept[id] = {value, true};
                unpinned.remove(id);
                break;
            }
            default:
                if (random() % 4 == 0) {
                    // Forget drops the entry even when it is pinned, unlike an eviction.
                    shelf.Forget(id);
                    kept.erase(id);
                    unpinned.remove(id);
                    break;
                }
                // The result tells whether the id is held, not whether it was pinned. Releasing an
                // entry that is not pinned leaves its place in the order alone.
                ASSERT_EQ(shelf.Release(id), found != kept.end()) << step;
                if (found != kept.end() && found->second.Pinned) {
                    // Once unpinned, the entry counts as the newest and takes up capacity again,
                    // so the oldest one may have to go.
                    found->second.Pinned = false;
                    use(id);
                    evict(Capacity);
                }
            }
            // Comparing the sizes after each step shows a difference close to the step that caused
            // it, rather than at the end.
            ASSERT_EQ(shelf.Count(), kept.size()) << step;
            ASSERT_EQ(shelf.UnpinnedCount(), unpinned.size()) << step;
        }
        std::vector<std::shared_ptr<ScoreList<>>> expected;
        for (const auto& [id, held] : kept)
            expected.push_back(held.Value);
        // The model lists its values by id, while the cache promises no order, so the order is
        // ignored.
        EXPECT_THAT(shelf.Values(), testing::UnorderedElementsAreArray(expected));
    }
}

TEST_F(ModelTest, ManyObjectsComeAndGoInTheirOrder) {
    // Far beyond the index's first size, and back down through evictions.
    constexpr int Capacity = 3'000;
    Shelf shelf(session, Capacity);
    // Twice as many ids as fit are stored, so the first 3,000 are evicted in turn and the last
    // 3,000 stay. The largest id, 5,999 times 7,919, is 47,506,081 and fits an int.
    for (int id = 0; id < 2 * Capacity; ++id)
        shelf.Insert(id * 7'919);
    EXPECT_EQ(shelf.Count(), static_cast<std::size_t>(Capacity));
    // These lookups renew what they find, but nothing is stored in between, so they evict nothing
    // and cannot disturb later checks.
    for (int id = 0; id < 2 * Capacity; ++id)
        ASSERT_EQ(static_cast<bool>(shelf.GetCached(id * 7'919)), id >= Capacity) << id;
}

TEST_F(ModelTest, ConcurrentGetsShareOneFetchAndEqualTimesAreStale) {
    Shelf shelf(session, 5);
    Answer<ScoreList<>> first;
    Answer<ScoreList<>> second;
    // Nothing is held under 7 yet, so even the weakest time requirement needs a fetch. The second
    // Get finds that fetch still waiting and joins it.
    shelf.Get(7, Base::DateTime::MinValue(), {}, first.Callback());
    shelf.Get(7, Base::DateTime::MinValue(), {}, second.Callback());
    ASSERT_EQ(shelf.Pending.size(), 1u);
    shelf.Answer(0, shelf.Make(7, Base::DateTime(2024, 1, 1)));
    EXPECT_EQ(first.Calls, 1);
    EXPECT_EQ(second.Calls, 1);
    EXPECT_EQ(first.Envelope, second.Envelope);
    EXPECT_EQ(first.Value(), second.Value());

    Answer<ScoreList<>> fresh;
    // The held object dates from 1 January, a day after the required time, so the callback runs
    // inside Get and receives no response object.
    shelf.Get(7, Base::DateTime(2023, 12, 31), {}, fresh.Callback());
    EXPECT_EQ(fresh.Calls, 1);
    EXPECT_FALSE(fresh.Envelope);
    shelf.Get(7, Base::DateTime(2024, 1, 1), {}, {});
    EXPECT_EQ(shelf.Pending.size(), 1u) << "updated exactly then is not newer: without a callback it still fetches";
}

TEST_F(ModelTest, OneFailingCallbackDoesNotStopTheOthers) {
    Shelf shelf(session, 5);
    int later = 0;
    // The throwing callback is registered first, so the counter rises only if the exception is
    // caught between the two calls.
    shelf.Get(1, Base::DateTime::MaxValue(), {}, [](const auto&, const auto&) { throw Base::FormatError("mine"); });
    shelf.Get(1, Base::DateTime::MaxValue(), {}, [&later](const auto&, const auto&) { ++later; });
    // One answer serves both callers, as the second Get joined the first one's fetch.
    shelf.Answer(0, nullptr);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(shelf.GetCached(1)) << "a failed fetch stores nothing";
    // The exception is not lost: it turns up among the world's errors. Taking them also clears
    // them for the end of the test.
    EXPECT_FALSE(world.TakeErrors().empty());
}

TEST_F(ModelTest, ServiceTextsMapToTheirErrors) {
    // The first two rows differ only in one capital letter, so matching is case-sensitive. The row
    // with a league number shows that a text may go on after the part that is recognised.
    const std::vector<std::pair<std::string, ErrorType>> texts{
        {"Missing attributes: playerKey", ErrorType::BadRequest},
        {"missing attributes: playerKey", ErrorType::ServerError},
        {"Tournament not found", ErrorType::TournamentsNotFound},
        {"No leagues in tournament", ErrorType::TournamentsNotFound},
        {"League not found: 12", ErrorType::TournamentsNotFound},
        {"Duplicate social network ID for facebook", ErrorType::DuplicateSocialNetworkID},
        {"Player already exists", ErrorType::PlayerAlreadyExists},
        {"Player not found", ErrorType::PlayerNotFound},
        {"Rally Hub unavailable", ErrorType::RallyhubUnavailable},
        {"", ErrorType::ServerError},
    };
    for (const auto& [text, type] : texts) {
        const Error error(text);
        EXPECT_EQ(error.Type(), type) << text;
        // The text is kept unchanged, also where no specific type was found for it.
        EXPECT_EQ(error.Detail(), text);
    }
    EXPECT_EQ(Error(ErrorType::Disabled, "Rally Hub is disabled").ToString(),
              "[Error: Type=Disabled, Exception=, Detail=Rally Hub is disabled]");
    EXPECT_THAT(Response<>().ToString(), testing::StartsWith("[Response: Error=, Headers=[Headers: "));
}

TEST_F(ModelTest, RawStatesGiveStates) {
    Tournament tournament(session, 1);
    // The values sit on both sides of each limit: 79 and 80, 143 and 144, 170 and 171. The last
    // row is the largest value a byte can hold.
    const std::vector<std::pair<int, TournamentState>> states{
        {79, TournamentState::NotStarted},  {80, TournamentState::Active},      {143, TournamentState::Active},
        {144, TournamentState::Completing}, {170, TournamentState::Completing}, {171, TournamentState::Completed},
        {255, TournamentState::Completed}};
    for (const auto& [raw, state] : states) {
        tournament.RawState = static_cast<std::uint8_t>(raw);
        EXPECT_EQ(tournament.State(), state) << raw;
    }
}

TEST_F(ModelTest, PasscodesFollowTheSeedsSequence) {
    const auto tournament = std::make_shared<Tournament>(session, 1);
    tournament->ScoreSeed = 424242;
    const auto nth = [](int n) { return Testing::TournamentServer::NthPasscode(424242, n); };
    EXPECT_EQ(tournament->CalculatePasscode(1), nth(1));
    EXPECT_EQ(tournament->CalculatePasscode(3), nth(3));
    EXPECT_EQ(tournament->CalculatePasscode(3), nth(3)) << "the same number again starts afresh";
    // Going back from 3 to 2 must work as well, so a position remembered from an earlier call must
    // not leak into the result.
    EXPECT_EQ(tournament->CalculatePasscode(2), nth(2));
    EXPECT_EQ(tournament->CalculatePasscode(0), 0);
    // With an overall best, score number 9 is filed under key 1, so scores share one key. With a
    // total, each number is its own key.
    tournament->ScoreType = TournamentScoringType::OverallBest;
    EXPECT_EQ(tournament->ScoreKey(9), 1u);
    tournament->ScoreType = TournamentScoringType::TotalScore;
    EXPECT_EQ(tournament->ScoreKey(9), 9u);
}

TEST_F(ModelTest, TheSetsOfASchedule) {
    const auto schedule = session.TournamentScheduleFactory->GetCachedOrCreateNew(1);
    // Start and end get the same moment, a number of days from now. A negative number puts both in
    // the past.
    const auto make = [&](std::int64_t id, int state, double endInDays = -1) {
        auto tournament = session.TournamentFactory->GetCachedOrCreateNew(id);
        tournament->RawState = static_cast<std::uint8_t>(state);
        const Base::DateTime now = ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime();
        tournament->StartDate = now.AddDays(endInDays);
        tournament->EndDate = now.AddDays(endInDays);
        return tournament;
    };
    const auto upcoming = make(1, 10, 1);
    const auto current = make(2, 100, 1);
    const auto completing = make(3, 150);
    const auto recent = make(4, 200);
    // The states alone sort these four: 10 is upcoming, 100 current and 200 recent, while 150 is
    // completing and belongs to none of the three sets.
    schedule->UpdateTournaments({upcoming, current, completing, recent});
    EXPECT_EQ(schedule->Upcoming(), std::vector{upcoming});
    EXPECT_EQ(schedule->Current(), std::vector{current});
    EXPECT_EQ(schedule->Recent(), std::vector{recent});

    // Active by its state although its end has passed. It is listed because the update names it,
    // whereas the older one is kept on account of its end date.
    const auto ended = make(5, 100, -1);
    schedule->UpdateTournaments({ended});
    EXPECT_EQ(schedule->Recent(), std::vector{recent}) << "kept without finished ones";
    EXPECT_EQ(schedule->Current(), (std::vector{ended, current})) << "still running by its end date";
    EXPECT_EQ(schedule->Upcoming(), std::vector{upcoming}) << "still to start";
    // A hundred further ids exceed what the cache keeps unpinned, so whatever survives this must
    // be pinned.
    for (int id = 100; id < 200; ++id)
        session.TournamentFactory->GetCachedOrCreateNew(id);
    EXPECT_EQ(session.TournamentFactory->GetCached(4), recent) << "listed, so pinned";
    EXPECT_FALSE(session.TournamentFactory->GetCached(3)) << "completing, in no set";
}

TEST_F(ModelTest, PlayersAndTheirProfiles) {
    const std::shared_ptr<LocalPlayer> local = session.LocalPlayer();
    local->SetProfileData(R"({"a": 1})");
    EXPECT_TRUE(local->ProfileDataDirty);
    local->ProfileDataDirty = false;
    // Setting the same data again is no change, so there is nothing new to send.
    local->SetProfileData(R"({"a": 1})");
    EXPECT_FALSE(local->ProfileDataDirty);

    Player player(session, 3);
    std::string deep = "1";
    // Wraps the number in 200 nested objects, which is more than the parser accepts.
    for (int level = 0; level < 200; ++level)
        deep = R"({"a": )" + deep + "}";
    player.SetRawProfileData(deep);
    EXPECT_FALSE(player.ProfileData()) << "too deep reads as none";
    EXPECT_FALSE(world.TakeErrors().empty());
    // A failed parse leaves no lasting mark: the next valid text is read as usual.
    player.SetRawProfileData(R"({"level": 4})");
    ASSERT_TRUE(player.ProfileData());
    EXPECT_EQ(player.ProfileData()->At("level").To<int>(), 4);

    EXPECT_EQ(player.SocialNetworkIDCount(), 0u);
    EXPECT_FALSE(player.GetSocialNetworkID(SocialNetwork::Facebook));
    player.SetSocialNetworkID(SocialNetwork::GooglePlus, "g", true);
    player.SetSocialNetworkID(SocialNetwork::Facebook, "f", true);
    // The second network was added with the same arguments, yet the first stays the main one.
    EXPECT_EQ(player.MainSocialNetwork(), SocialNetwork::GooglePlus);
    EXPECT_EQ(player.GetSocialNetworkID(SocialNetwork::ActivePlatform), "g");
    EXPECT_TRUE(player.RemoveSocialNetworkID(SocialNetwork::GooglePlus));
    // Removing the main network leaves none. The other one is still registered but does not move
    // up.
    EXPECT_FALSE(player.MainSocialNetwork());
    EXPECT_FALSE(player.RemoveSocialNetworkID(SocialNetwork::GameCenter));

    EXPECT_THROW(local->SetSocialNetworkID(SocialNetwork::Facebook, "", false), Base::ArgumentError);
    EXPECT_THROW(local->Register("", {}), Base::InvalidOperationError) << "the name is tested first";
    // With a name set, the same call reaches the next check and fails with a different error.
    local->Name = "Ada";
    EXPECT_THROW(local->Register("", {}), Base::ArgumentError);
}

TEST_F(ModelTest, TournamentDataMergesThePlayersOver) {
    Tournament tournament(session, 1);
    tournament.SetRawTournamentData(R"({"a": 1, "b": 2})");
    tournament.SetRawPlayerTournamentData(R"({"b": 3})");
    const Base::DictionaryPtr data = tournament.TournamentData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->At("a").To<int>(), 1);
    // Both texts define b, and the player's 3 wins over the tournament's 2. The key a exists only
    // in the tournament's text and is kept.
    EXPECT_EQ(data->At("b").To<int>(), 3);
    tournament.SetRawTournamentData("not json");
    // The player's part is still valid, but without a readable base there is no merged result at
    // all.
    EXPECT_FALSE(tournament.TournamentData());
    EXPECT_FALSE(world.TakeErrors().empty());

    const TournamentNotificationKey key{Base::DateTime(2024, 1, 1, 0, 0, 0, Base::DateTimeKind::Utc)};
    // One date is marked as UTC and the other is not, so keys compare by the time itself and not
    // by its kind.
    EXPECT_EQ(key, TournamentNotificationKey{Base::DateTime(2024, 1, 1)});
    EXPECT_THAT(key.ToString(), testing::StartsWith("[TournamentNotificationKey: 2024-01-01"));
}

}  // namespace
}  // namespace Zarel::Ondrel::Rallyhub
