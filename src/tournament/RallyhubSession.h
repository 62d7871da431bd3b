#pragma once

#include "base/Bytes.h"
#include "base/Ref.h"
#include "base/Task.h"
#include "tournament/ClanScore.h"
#include "tournament/LocalPlayer.h"
#include "tournament/PlayerFactory.h"
#include "tournament/PlayerScore.h"
#include "tournament/Response.h"
#include "tournament/ScoreList.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentFactory.h"
#include "tournament/TournamentSchedule.h"
#include "tournament/TournamentScheduleFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Ondrel::Util {
class TestServer;
}

namespace Zarel::Util {
class ExtendedDataOutputStream;
}

namespace Zarel::Ondrel::Rallyhub {

class Reading;

/// The client of our tournament service, for one of its application ids. It owns the caches through which every
/// schedule, tournament, player and score list is shared, holds the local player, and performs the service's actions:
/// each one a signed, compressed POST whose answer fills the cached objects and reaches the callback in a response.
///
/// A call with a callback ends in exactly one call of it, which may come before the call returns. Dropping the session
/// abandons the calls in flight: their callbacks are not called. Main thread only.
///
/// The host is the application id followed by the setting "tournamentDomainSuffix", or the backend's test host while
/// the preference "UseOndrelTestHost" is above 0. When the part in use is empty no request is made at all. Requests
/// are signed with the setting "tournamentSecretSalt", which is never sent and never logged.
class RallyhubSession : public Base::Trackable {
public:
    static constexpr std::uint8_t ResponseHeaders = 2;
    static constexpr std::uint8_t ResponsePlayerProfile = 3;
    static constexpr std::uint8_t TournamentSchedules = 4;
    static constexpr std::uint8_t ClanRankings = 5;
    static constexpr std::uint8_t OverallMVPRankings = 6;
    static constexpr std::uint8_t ClanMVPRankings = 7;
    static constexpr std::uint8_t ResponseSessionControllerName = 10;
    static constexpr std::string_view NoActionRequirement = "";
    static constexpr char DomainSuffixSetting[] = "tournamentDomainSuffix";
    static constexpr char SecretSaltSetting[] = "tournamentSecretSalt";
    static constexpr char DisabledDetail[] = "Rally Hub is disabled";

    /// 1970-01-01 UTC, which any cached object meets.
    static Base::DateTime NoTimeRequirement();

    /// Raises `ArgumentError` for an empty id. With a test server no request goes to the network.
    explicit RallyhubSession(std::string appID, Util::TestServer* server = nullptr);
    ~RallyhubSession();
    RallyhubSession(const RallyhubSession&) = delete;
    RallyhubSession& operator=(const RallyhubSession&) = delete;

    const std::string& AppID() const { return appID; }
    const std::string& RallyhubURLBase() const { return urlBase; }

    bool UseTestDatabase() const { return useTestDatabase; }
    /// A change drops the local player; a fresh one starts.
    void SetUseTestDatabase(bool value);

    /// While set, process-wide, every call answers at once with the error `Disabled`.
    static bool Disabled();
    static void SetDisabled(bool value);

    /// Never none: made on first read.
    std::shared_ptr<Rallyhub::LocalPlayer> LocalPlayer();

    std::unique_ptr<IClanFactory> ClanFactory;
    std::unique_ptr<IPlayerFactory> PlayerFactory;
    std::unique_ptr<ITournamentFactory> TournamentFactory;
    std::unique_ptr<ITournamentScheduleFactory> TournamentScheduleFactory;
    std::unique_ptr<ScoreListFactory<PlayerScore>> PlayerScoreListFactory;
    std::unique_ptr<ScoreListFactory<ClanScore>> ClanScoreListFactory;

    /// With id 0 this asks whether the key is registered.
    void Login(std::string playerKey, std::uint64_t playerID, Rallyhub::TournamentNotificationKey notificationKey,
               RallyhubCallback<Rallyhub::LocalPlayer> callback);
    /// The oldest update among the schedules; the maximum date without any.
    Rallyhub::TournamentNotificationKey TournamentNotificationKey() const;
    /// Refetches the current tournaments of every schedule that needs it.
    void RefreshAllTournaments();

    // The service's actions, for the object model.

    void CheckRegistered(std::string playerKey, RallyhubCallback<Rallyhub::LocalPlayer> callback);
    void Register(std::string playerKey, RallyhubCallback<Rallyhub::LocalPlayer> callback);
    /// These three raise `InvalidOperationError`, and send nothing, unless the local player is logged in.
    void UpdateProfile(RallyhubCallback<Rallyhub::LocalPlayer> callback);
    void Join(std::shared_ptr<Tournament> tournament, std::shared_ptr<Clan> clan,
              RallyhubCallback<Tournament> callback);
    void SubmitScore(std::shared_ptr<Tournament> tournament, std::int64_t score, std::uint64_t scoreKey,
                     std::int32_t scorePasscode, std::optional<std::string> scoreDataOrNull,
                     RallyhubCallback<Tournament> callback);
    void GetTournaments(std::int64_t tournamentScheduleID, std::int64_t tournamentID,
                        Base::DateTime lastTournamentScheduleRefresh, std::string actionRequirement,
                        RallyhubCallback<TournamentSchedule, Tournament[]> callback);
    void GetRankings(std::string actionRequirement, std::uint64_t clanID, std::int64_t scheduleID,
                     Base::DateTime scheduleUpdatedDate, std::int64_t tournamentID, std::int64_t leagueID,
                     LeaderboardType leaderboardTypes, RallyhubCallback<ScoreList<>[]> callback);
    void GetPlayerProfile(std::uint64_t playerID, std::optional<SocialNetwork> socialNetwork,
                          std::optional<std::string> socialNetworkID, std::int64_t scheduleID,
                          std::int64_t tournamentID, std::string actionRequirement, RallyhubCallback<Player> callback);

    /// Marks every cached tournament updated later than that as updated then, so that a newer requirement refetches.
    void ResetTournamentUpdateTime(Base::DateTime time);

private:
    using BodyWriter = std::function<void(::Zarel::Util::ExtendedDataOutputStream&)>;
    /// Makes the typed response of the action from an answer, which may be empty.
    using Processor = std::function<std::shared_ptr<Response<>>(Reading&)>;
    struct Call;

    void Login(std::uint64_t playerID, std::string playerKey, Base::DateTime tournamentNotificationTimestamp,
               RallyhubCallback<Rallyhub::LocalPlayer> callback);
    void Refresh(Base::DateTime timestamp, RallyhubCallback<> callback);
    void RequireLoggedIn(std::string_view toDo);

    void APICall(std::string action, std::string_view actionRequirement, const BodyWriter& writeBody, Processor process,
                 RallyhubCallback<> callback);
    Base::Bytes BuildRequest(std::string_view actionRequirement, const BodyWriter& writeBody) const;
    static Base::Task RunCall(Base::Ref<RallyhubSession> session, std::shared_ptr<Call> call);
    /// Reads the answer; none when the session went meanwhile.
    static std::shared_ptr<Response<>> Process(Base::Ref<RallyhubSession> session, Call& call,
                                               std::shared_ptr<const Base::Bytes> data);

    std::string appID;
    bool useTestDatabase = false;
    Util::TestServer* testServer;
    std::string urlBase;
    bool hasHost = false;
    Base::Bytes secretSalt;
    std::shared_ptr<Rallyhub::LocalPlayer> localPlayer;
    std::vector<Base::Task> calls;

    friend class Reading;
};

}  // namespace Zarel::Ondrel::Rallyhub
