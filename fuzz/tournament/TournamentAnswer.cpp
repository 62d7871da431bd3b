/*
 * Serves the input, compressed, as the answer to a series of session calls and compares how many
 * callbacks were handed out with how many calls came back. A call that throws
 * InvalidOperationError has its callback taken off the count. The totals are compared once the
 * session's scope has closed, so calls made while it is destroyed count too.
 */
#include "backend/Ondrel.h"
#include "backend/transport/TestServer.h"
#include "base/Errors.h"
#include "base/io/Gzip.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/tournament/ClanBook.h"
#include "tournament/RallyhubSession.h"

#include <cstdlib>

namespace {

using namespace Zarel::Ondrel::Rallyhub;

/// Counts the calls of every callback it hands out.
struct Tally {
    // The count rises when the callback is made, before the action that receives it runs. The
    // callback keeps a pointer to this tally, which must therefore outlive it.
    template <class... T>
    RallyhubCallback<T...> Callback() {
        ++expected;
        return [this](const std::shared_ptr<Response<T...>>& response, const Held<T>&...) {
            ++calls;
            if (!response)
                std::abort();
        };
    }
    int expected = 0;
    int calls = 0;
};

}  // namespace

// The input is an answer of the tournament service, before compression. Every action reads it, and each must call
// back exactly once, whatever the answer holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Testing::World world;
    Zarel::Ondrel::Ondrel::SetDebugMessageLevel(Zarel::Ondrel::Ondrel::LogLevel::Silent);
    Platform::Settings::Instance().Set(RallyhubSession::DomainSuffixSetting, ".tournaments.example");
    const Zarel::Ondrel::Util::TestResponse answer(Base::Gzip(Base::ByteView(data, size)), "", {});
    Zarel::Ondrel::Util::TestServer server(std::vector(16, answer));
    // Declared outside the session's scope, so that it is still there while the session is
    // destroyed.
    Tally tally;
    {
        RallyhubSession session("quib", &server);
        session.ClanFactory =
            std::make_unique<Testing::ClanBook>(session, std::map<std::uint64_t, std::string>{{7, "Reds"}});
        session.Login("key", 0, {}, tally.Callback<LocalPlayer>());
        session.Login("key", 5, {}, tally.Callback<LocalPlayer>());
        session.LocalPlayer()->Name = "Ada";
        session.LocalPlayer()->Register("key", tally.Callback<LocalPlayer>());
        session.GetTournaments(1, 0, {}, "", tally.Callback<TournamentSchedule, Tournament[]>());
        session.GetTournaments(0, 10, {}, "", tally.Callback<TournamentSchedule, Tournament[]>());
        for (const std::int64_t tournament : {-1, 10})
            session.GetRankings("", 7, 1, {}, tournament, 1,
                                LeaderboardType::ClanRankings | LeaderboardType::OverallMVPs |
                                    LeaderboardType::ClanMVPs,
                                tally.Callback<ScoreList<>[]>());
        session.GetPlayerProfile(7, std::nullopt, std::nullopt, 1, 10, "", tally.Callback<Player>());
        try {
            session.UpdateProfile(tally.Callback<LocalPlayer>());
        } catch (const Base::InvalidOperationError&) {
            // The callback was counted while the argument was built, before the throw. The eight
            // callbacks before it and this one make 9, which goes back to 8.
            --tally.expected;
        }
        // The number of submissions depends on what the earlier calls left in the factory's cache.
        for (const std::shared_ptr<Tournament>& tournament : session.TournamentFactory->CachedTournaments()) {
            try {
                tournament->SubmitScore(1, 1, "data", tally.Callback<Tournament>());
            } catch (const Base::InvalidOperationError&) {
                --tally.expected;
            }
        }
    }
    if (tally.calls != tally.expected)
        std::abort();
    // The errors are taken and dropped: they do not decide the outcome of the run.
    world.TakeErrors();
    return 0;
}
