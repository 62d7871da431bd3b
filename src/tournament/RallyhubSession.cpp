/*
 * Sends a session's calls to the tournament service and turns the answers into typed responses. An
 * action hands APICall a body writer, which runs before APICall returns, and a processor, which is
 * kept until the answer is there. APICall builds the signed request and queues RunCall, which
 * waits for the exchange, lets Process unpack and read the answer, and then runs the callback.
 * Failures on that path run the same processor on a Reading built from an error, so a callback
 * gets the same response type either way. Callbacks and observers may destroy the session, so its
 * life is checked after they have run.
 */
#include "tournament/RallyhubSession.h"

#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "backend/transport/OndrelRequest.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/crypto/Digest.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "tournament/Reading.h"

#include <algorithm>
#include <fmt/format.h>

namespace Zarel::Ondrel::Rallyhub {
namespace {

using Output = ::Zarel::Util::ExtendedDataOutputStream;

// BuildRequest cuts or pads the header to 4 + 20 = 24 bytes. The signature fills bytes 4 to 23 and
// the compressed body starts at byte 24.
constexpr std::size_t SignatureOffset = 4;
// Has to equal the length of a SHA-1 digest, since BuildRequest copies the whole digest. With a
// smaller value the copy would run into the compressed body.
constexpr std::size_t SignatureSize = 20;

/// The process-wide switch.
struct DisabledSwitch {
    bool Disabled = false;
};

// Wraps a typed callback in the untyped form that APICall stores. The cast is unchecked, so the
// action's processor must create a Response with exactly the same type arguments as the callback,
// and must not return null.
template <class... T>
RallyhubCallback<> CallbackAdapter(RallyhubCallback<T...> callback) {
    // An empty callback has to stay empty rather than become a wrapper around nothing, because
    // APICall and RunCall test it to decide whether there is anyone to answer.
    if (!callback)
        return {};
    return [callback = std::move(callback)](const std::shared_ptr<Response<>>& response) {
        const auto typed = std::static_pointer_cast<Response<T...>>(response);
        if constexpr (sizeof...(T) == 1)
            callback(typed, typed->Value);
        else
            callback(typed, typed->Value, typed->Value2);
    };
}

}  // namespace

/// One call on its way.
struct RallyhubSession::Call {
    std::string Action;
    std::string URL;
    Util::TestServer* Server = nullptr;
    // RunCall moves these bytes into the request, so they can't be read from here once the call
    // has started.
    Base::Bytes Request;
    Processor Process;
    RallyhubCallback<> Callback;
};

Base::DateTime RallyhubSession::NoTimeRequirement() {
    return Base::DateTime::UnixEpoch();
}

RallyhubSession::RallyhubSession(std::string appID, Util::TestServer* server)
    : appID(std::move(appID)), testServer(server) {
    // The parameter hides the member and has already been moved from, so the check has to go
    // through `this`.
    if (this->appID.empty())
        throw Base::ArgumentError("appID must be non-empty");
    // The factories receive the session while it is still being built. Their constructors may keep
    // the reference but can't rely on the host, URL or salt, which are set further down. No clan
    // factory is among them, a case that PlayerScore::GetClan checks for.
    TournamentScheduleFactory = std::make_unique<Rallyhub::TournamentScheduleFactory>(*this);
    TournamentFactory = std::make_unique<Rallyhub::TournamentFactory>(*this);
    PlayerFactory = std::make_unique<Rallyhub::PlayerFactory>(*this);
    PlayerScoreListFactory = std::make_unique<ScoreListFactory<PlayerScore>>(*this);
    ClanScoreListFactory = std::make_unique<ScoreListFactory<ClanScore>>(*this);

    const Platform::Settings& settings = Platform::Settings::Instance();
    // A positive test host preference replaces the host made of the app ID and the domain suffix.
    // Nothing is put between those two. An empty host name or suffix doesn't fail here: it leaves
    // hasHost false, and APICall then answers each call with a NetworkError. Both forms of urlBase
    // end in a slash because APICall appends the bare action name.
    if (Motor::Preferences::GetInt(Ondrel::TestHostKey, 0) > 0) {
        const std::string host = Ondrel::HostName();
        hasHost = !host.empty();
        urlBase = "https://" + host + "/rallyhub/";
    } else {
        const std::string& suffix = settings.Text(DomainSuffixSetting);
        hasHost = !suffix.empty();
        urlBase = "https://" + this->appID + suffix + "/rallyhub/";
    }
    secretSalt = settings.HexBytes(SecretSaltSetting);
}

// Cancels the calls whose receipts are still listed. The list is pruned only when a new call is
// made, so it can also hold calls that are already done.
RallyhubSession::~RallyhubSession() {
    // A call that is running now, because its callback dropped us, ends when that returns.
    for (const Base::Task& call : calls)
        call.Cancel();
}

bool RallyhubSession::Disabled() {
    return Base::Services::Get<DisabledSwitch>().Disabled;
}

// Applies to every session in the process. APICall looks at the switch once, at its start, so a
// call that is already queued still goes out after the switch is set.
void RallyhubSession::SetDisabled(bool value) {
    Base::Services::Get<DisabledSwitch>().Disabled = value;
}

void RallyhubSession::SetUseTestDatabase(bool value) {
    // Setting the same value again must return here, or it would throw away the current local
    // player for nothing.
    if (value == useTestDatabase)
        return;
    // The local player is held in two places, here and in the player factory's slot. Both are
    // cleared, since LocalPlayer() asks the factory once this pointer is empty and could otherwise
    // get back the player of the other database.
    localPlayer.reset();
    useTestDatabase = value;
    PlayerFactory->ResetLocalPlayer();
}

// Asks the factory for a player under ID 0 on first use. Callers dereference the result without a
// check, so the factory must not return null.
std::shared_ptr<LocalPlayer> RallyhubSession::LocalPlayer() {
    if (!localPlayer)
        localPlayer = PlayerFactory->GetCachedOrCreateNewLocalPlayer(0);
    return localPlayer;
}

Rallyhub::TournamentNotificationKey RallyhubSession::TournamentNotificationKey() const {
    // Starting from the maximum lets the first schedule replace it. Schedules last updated at
    // 10:00 and 12:00 give 10:00, and with no schedules the key holds the maximum itself.
    Base::DateTime earliest = Base::DateTime::MaxValue();
    for (const std::shared_ptr<TournamentSchedule>& schedule : TournamentScheduleFactory->AllTournamentSchedules())
        earliest = std::min(earliest, schedule->LastUpdate);
    return {earliest};
}

void RallyhubSession::RefreshAllTournaments() {
    for (const std::shared_ptr<TournamentSchedule>& schedule : TournamentScheduleFactory->AllTournamentSchedules())
        schedule->GetCurrentTournaments({});
}

// Only moves update times back. With a time of 10:00, a cached tournament updated at 12:00 is set
// to 10:00, while one updated at 09:00 keeps its own time.
void RallyhubSession::ResetTournamentUpdateTime(Base::DateTime time) {
    for (const std::shared_ptr<Tournament>& tournament : TournamentFactory->CachedTournaments())
        if (tournament->LastUpdate > time)
            tournament->LastUpdate = time;
}

// Throws straight to the caller of the action: nothing is sent and the callback doesn't run. The
// argument completes the sentence in the message, as in "before you can submit scores".
void RallyhubSession::RequireLoggedIn(std::string_view toDo) {
    if (LocalPlayer()->RegistrationState != LocalPlayerRegistrationState::ExistingPlayer)
        throw Base::InvalidOperationError(fmt::format("Local player must be logged in before you can {}.", toDo));
}

// The actions.

void RallyhubSession::Login(std::string playerKey, std::uint64_t playerID,
                            Rallyhub::TournamentNotificationKey notificationKey,
                            RallyhubCallback<Rallyhub::LocalPlayer> callback) {
    // ID 0 stands for a player whose ID isn't known yet, so the service is asked by key alone. The
    // notification key isn't used on this route.
    if (playerID == 0) {
        CheckRegistered(std::move(playerKey), std::move(callback));
        return;
    }
    // The player is installed before the call goes out, so it stays the session's local player
    // even if the login fails. The key is copied here because the next call moves it away.
    localPlayer = PlayerFactory->GetCachedOrCreateNewLocalPlayer(playerID);
    localPlayer->PlayerKey = playerKey;
    Login(playerID, std::move(playerKey), notificationKey.Timestamp, std::move(callback));
}

void RallyhubSession::CheckRegistered(std::string playerKey, RallyhubCallback<Rallyhub::LocalPlayer> callback) {
    // The writer may capture by reference, because APICall runs it before returning. The processor
    // below runs after this method has ended and so keeps its own copy of the key. The other
    // actions follow the same rule.
    const auto write = [&playerKey](Output& output) { output.WriteUTF(playerKey); };
    const auto process = [playerKey](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Rallyhub::LocalPlayer>>();
        reading.HandleStandardObjects(*response);
        RallyhubSession& session = reading.Session();
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() == ResponsePlayerProfile) {
                reading.ParsePlayerProfile(segment, *response, 0, true);
                session.LocalPlayer()->PlayerKey = playerKey;
                // Sets the update time of each cached tournament back to the minimum, so that none
                // keeps a time from before the player was recognised.
                session.ResetTournamentUpdateTime(Base::DateTime::MinValue());
            } else if (segment.Type() == TournamentSchedules) {
                reading.ParseTournamentSchedules(segment, *response, 0);
            }
        }
        // Set whatever the answer holds, so the callback gets the local player even with an error,
        // and the check below has an object to mark.
        response->Value = session.LocalPlayer();
        // An unknown player is still reported as an error, but it also tells the session that this
        // player has yet to register.
        if (response->Error && response->Error->Type() == ErrorType::PlayerNotFound)
            response->Value->RegistrationState = LocalPlayerRegistrationState::NewPlayer;
        return response;
    };
    APICall("checkRegistered", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::Login(std::uint64_t playerID, std::string playerKey,
                            Base::DateTime tournamentNotificationTimestamp,
                            RallyhubCallback<Rallyhub::LocalPlayer> callback) {
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(playerID);
        output.WriteUTF(playerKey);
        WriteTime(output, tournamentNotificationTimestamp);
    };
    const auto process = [tournamentNotificationTimestamp](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Rallyhub::LocalPlayer>>();
        reading.HandleStandardObjects(*response);
        RallyhubSession& session = reading.Session();
        // Taken before the segments are read, so that the callback has a player even when the
        // answer carries no profile.
        response->Value = session.LocalPlayer();
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() == ResponsePlayerProfile) {
                reading.ParsePlayerProfile(segment, *response, 0, true);
                // Cached tournaments updated after the notification's timestamp are set back to
                // it, while older ones keep their time.
                session.ResetTournamentUpdateTime(tournamentNotificationTimestamp);
            } else if (segment.Type() == TournamentSchedules) {
                reading.ParseTournamentSchedules(segment, *response, 0);
            }
        }
        if (response->Error && response->Error->Type() == ErrorType::PlayerNotFound) {
            response->Value->RegistrationState = LocalPlayerRegistrationState::NewPlayer;
            // Returns the player to the ID that Login treats as unknown. The player factory counts
            // a player whose ID differs from the one it is cached under as absent, so the rejected
            // ID no longer finds this object.
            response->Value->PlayerID = 0;
        }
        return response;
    };
    APICall("login", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::Register(std::string playerKey, RallyhubCallback<Rallyhub::LocalPlayer> callback) {
    const std::shared_ptr<Rallyhub::LocalPlayer> player = LocalPlayer();
    const auto write = [&](Output& output) {
        output.WriteUTF(playerKey);
        output.WriteUTF(player->Name);
        output.WriteLong(1);
        output.WriteBoolean(player->DisplaySocialImage);
        WriteSocialNetworks(output, player->SocialNetworks());
        // A player without profile data sends an empty string, so the field is present in every
        // registration and the ones after it keep their place.
        output.WriteUTF(player->RawProfileData().value_or(""));
        output.WriteUnsignedLong(RequestParameters::Instance().UserID());
        output.WriteBoolean(player->TestPlayer);
    };
    const auto process = [playerKey](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Rallyhub::LocalPlayer>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() != ResponsePlayerProfile)
                continue;
            // Asks the session again instead of keeping the player from the time of sending,
            // because a login or a change of database may have replaced it while the call was
            // running.
            const std::shared_ptr<Rallyhub::LocalPlayer> local = reading.Session().LocalPlayer();
            local->PlayerKey = playerKey;
            // Only the new ID is read from the segment. The name and the other profile fields stay
            // as they are on the local object.
            local->PlayerID = segment.OpenStream().ReadUnsignedLong();
            local->RegistrationState = LocalPlayerRegistrationState::ExistingPlayer;
            response->Value = local;
        }
        return response;
    };
    APICall("register", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::UpdateProfile(RallyhubCallback<Rallyhub::LocalPlayer> callback) {
    // Has to come first, since the body identifies the player by the ID and key of a logged-in
    // player.
    RequireLoggedIn("update their profile");
    const std::shared_ptr<Rallyhub::LocalPlayer> player = LocalPlayer();
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(player->PlayerID);
        output.WriteUTF(player->PlayerKey);
        output.WriteUTF(player->Name);
        output.WriteBoolean(player->DisplaySocialImage);
        WriteSocialNetworks(output, player->SocialNetworks());
        output.WriteUTF(player->RawProfileData().value_or(""));
        output.WriteUnsignedLong(RequestParameters::Instance().UserID());
    };
    const auto process = [](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Rallyhub::LocalPlayer>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() != ResponsePlayerProfile)
                continue;
            reading.ParsePlayerProfile(segment, *response, 0, false);
            // Set only once a profile segment has been read. After an error, or an answer without
            // a profile, the callback receives a null player next to the response.
            response->Value = reading.Session().LocalPlayer();
        }
        return response;
    };
    APICall("updateProfile", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::Refresh(Base::DateTime timestamp, RallyhubCallback<> callback) {
    // Tests the field and not LocalPlayer(), which would create a player and so hide that there is
    // none. A login isn't required here, only a player object.
    if (!localPlayer)
        throw Base::InvalidOperationError("A refresh needs a local player");
    const std::uint64_t playerID = localPlayer->PlayerID;
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(playerID);
        WriteTime(output, timestamp);
    };
    const auto process = [](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments())
            if (segment.Type() == TournamentSchedules)
                reading.ParseTournamentSchedules(segment, *response, 0);
        return response;
    };
    // The callback already has the untyped form, so it needs no adapter.
    APICall("refresh", NoActionRequirement, write, process, std::move(callback));
}

void RallyhubSession::Join(std::shared_ptr<Tournament> tournament, std::shared_ptr<Clan> clan,
                           RallyhubCallback<Tournament> callback) {
    RequireLoggedIn("join tournaments");
    const std::shared_ptr<TournamentSchedule> schedule = tournament->TournamentSchedule();
    // The request ends with the schedule's update time, so a tournament without a schedule can't
    // be joined. The tournament itself must not be null, whereas a null clan is allowed and is
    // sent as ID 0.
    if (!schedule)
        throw Base::InvalidOperationError("The tournament has no schedule to join it through");
    const std::shared_ptr<Rallyhub::LocalPlayer> player = LocalPlayer();
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(player->PlayerID);
        output.WriteUTF(player->PlayerKey);
        output.WriteLong(tournament->TournamentID);
        output.WriteUnsignedLong(clan ? clan->ClanID : 0);
        WriteTime(output, schedule->LastUpdate);
    };
    // The captured pointer keeps the tournament alive until the answer arrives.
    const auto process = [tournament](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Tournament>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() != TournamentSchedules)
                continue;
            reading.ParseTournamentSchedules(segment, *response, 0);
            // Hands back the object that the caller passed in, and only when the answer contained
            // schedules. Otherwise the value stays null.
            response->Value = tournament;
        }
        return response;
    };
    APICall("joinTournament", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::GetTournaments(std::int64_t tournamentScheduleID, std::int64_t tournamentID,
                                     Base::DateTime lastTournamentScheduleRefresh, std::string actionRequirement,
                                     RallyhubCallback<TournamentSchedule, Tournament[]> callback) {
    // No login is demanded, so this can be 0 for a player who isn't known yet.
    const std::uint64_t playerID = LocalPlayer()->PlayerID;
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(playerID);
        output.WriteLong(tournamentScheduleID);
        output.WriteLong(tournamentID);
        WriteTime(output, lastTournamentScheduleRefresh);
    };
    const auto process = [tournamentScheduleID](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<TournamentSchedule, Tournament[]>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments())
            if (segment.Type() == TournamentSchedules)
                response->Value2 = reading.ParseTournamentSchedules(segment, *response, 0);
        // Looked up after the segments, so that a schedule they have just added can be found. A
        // schedule cached earlier can be returned this way even when the response carries an
        // error.
        response->Value = reading.Session().TournamentScheduleFactory->GetCached(tournamentScheduleID);
        return response;
    };
    APICall("getTournaments", actionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::SubmitScore(std::shared_ptr<Tournament> tournament, std::int64_t score, std::uint64_t scoreKey,
                                  std::int32_t scorePasscode, std::optional<std::string> scoreDataOrNull,
                                  RallyhubCallback<Tournament> callback) {
    RequireLoggedIn("submit scores");
    const std::shared_ptr<TournamentSchedule> schedule = tournament->TournamentSchedule();
    if (!schedule)
        throw Base::InvalidOperationError("The tournament has no schedule to submit a score through");
    const std::shared_ptr<Rallyhub::LocalPlayer> player = LocalPlayer();
    // The flag and the text are taken once, at sending, so that the processor can later compare
    // what the profile was then with what it has become.
    const bool profileGoesAlong = player->ProfileDataDirty;
    const std::string profile = player->ProfileData();
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(player->PlayerID);
        output.WriteUTF(player->PlayerKey);
        output.WriteLong(tournament->TournamentID);
        output.WriteUnsignedLong(scoreKey);
        output.WriteLong(score);
        output.WriteInt(scorePasscode);
        // Tells the reader whether a string follows. Missing score data is thereby kept apart from
        // score data that is an empty string.
        output.WriteByte(scoreDataOrNull ? 1 : 0);
        if (scoreDataOrNull)
            output.WriteUTF(*scoreDataOrNull);
        output.WriteBoolean(profileGoesAlong);
        if (profileGoesAlong)
            output.WriteUTF(profile);
        WriteTime(output, schedule->LastUpdate);
    };
    const auto process = [tournament, scheduleID = schedule->TournamentScheduleID,
                          profile](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Tournament>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments()) {
            if (segment.Type() != TournamentSchedules)
                continue;
            // The answer may list several tournaments, so the one scored in is picked by ID.
            // Unlike Join, this returns the parsed object and not the one passed in, and null when
            // the ID isn't listed.
            for (const std::shared_ptr<Tournament>& parsed :
                 reading.ParseTournamentSchedules(segment, *response, scheduleID))
                if (parsed->TournamentID == tournament->TournamentID)
                    response->Value = parsed;
        }
        const std::shared_ptr<Rallyhub::LocalPlayer> local = reading.Session().LocalPlayer();
        // The flag is cleared only if the call succeeded and the profile is unchanged since
        // sending. If "A" was sent and the player has changed it to "B" in the meantime, it stays
        // dirty and "B" goes along with the next score.
        if (!response->Error && profile == local->ProfileData())
            local->ProfileDataDirty = false;
        return response;
    };
    APICall("submitScore", NoActionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::GetRankings(std::string actionRequirement, std::uint64_t clanID, std::int64_t scheduleID,
                                  Base::DateTime scheduleUpdatedDate, std::int64_t tournamentID, std::int64_t leagueID,
                                  LeaderboardType leaderboardTypes, RallyhubCallback<ScoreList<>[]> callback) {
    const std::shared_ptr<Rallyhub::LocalPlayer> player = LocalPlayer();
    // Rankings can be read without a login. A player who isn't registered is sent as 0, whatever
    // ID the object holds.
    const std::uint64_t playerID =
        player->RegistrationState == LocalPlayerRegistrationState::ExistingPlayer ? player->PlayerID : 0;
    const auto flags = static_cast<std::int32_t>(leaderboardTypes);
    const auto write = [&](Output& output) {
        output.WriteUnsignedLong(playerID);
        output.WriteUnsignedLong(clanID);
        output.WriteLong(scheduleID);
        output.WriteLong(tournamentID);
        output.WriteLong(leagueID);
        output.WriteInt(flags);
        WriteTime(output, scheduleUpdatedDate);
    };
    Ondrel::LogVerbose(fmt::format("getRankings(playerID = {}; clanID = {}; scheduleID = {}; tournamentID = {}; "
                                   "leagueID = {}; leaderboardTypes = {}; lastUpdateTimestamp = {})",
                                   playerID, clanID, scheduleID, tournamentID, leagueID, flags,
                                   WireMilliseconds(scheduleUpdatedDate)));
    const auto process = [clanID, scheduleID, tournamentID](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<ScoreList<>[]>>();
        reading.HandleStandardObjects(*response);
        // Filled by a schedule segment and handed to the rankings read after it. A ranking that
        // comes before any schedule segment is parsed with a null tournament.
        std::shared_ptr<Tournament> ranked;
        for (const Util::ResponseObject& segment : reading.Segments()) {
            switch (segment.Type()) {
            case TournamentSchedules: {
                const TournamentSchedule::Tournaments parsed = reading.ParseTournamentSchedules(segment, *response, 0);
                // An ID below 1 takes the first tournament listed. With 7 and 9 in the answer, a
                // request for 0 ranks 7 and one for 9 ranks 9, while 5 finds nothing and leaves
                // the earlier choice alone. An empty list is also covered, as its begin equals its
                // end.
                const auto found = tournamentID < 1
                                       ? parsed.begin()
                                       : std::ranges::find(parsed, tournamentID, &Tournament::TournamentID);
                if (found != parsed.end())
                    ranked = *found;
                break;
            }
            case ClanRankings:
                response->Value.push_back(reading.ParseClanRankings(segment, *response, scheduleID, ranked));
                break;
            case OverallMVPRankings:
                response->Value.push_back(reading.ParseMVPRankings(segment, *response, scheduleID, ranked, 0));
                break;
            case ClanMVPRankings:
                // Differs from the overall ranking only in the last argument, which is the
                // requested clan here and 0 there.
                response->Value.push_back(reading.ParseMVPRankings(segment, *response, scheduleID, ranked, clanID));
                break;
            default: break;
            }
        }
        Ondrel::LogVerbose("get rankings response:" + response->ToString());
        return response;
    };
    APICall("getRankings", actionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

void RallyhubSession::GetPlayerProfile(std::uint64_t playerID, std::optional<SocialNetwork> socialNetwork,
                                       std::optional<std::string> socialNetworkID, std::int64_t scheduleID,
                                       std::int64_t tournamentID, std::string actionRequirement,
                                       RallyhubCallback<Player> callback) {
    const auto write = [&](Output& output) {
        // A complete social identity takes precedence over the player ID, which is then sent as 0.
        // If the network or its ID is missing or empty, player 42 is written as 42 followed by a
        // zero byte, and no string follows.
        if (socialNetwork && socialNetworkID && !socialNetworkID->empty()) {
            output.WriteLong(0);
            output.WriteByte(static_cast<int>(*socialNetwork));
            output.WriteUTF(*socialNetworkID);
        } else {
            output.WriteUnsignedLong(playerID);
            output.WriteByte(0);
        }
        output.WriteLong(scheduleID);
        output.WriteLong(tournamentID);
    };
    const auto process = [tournamentID](Reading& reading) -> std::shared_ptr<Response<>> {
        auto response = std::make_shared<Response<Player>>();
        reading.HandleStandardObjects(*response);
        for (const Util::ResponseObject& segment : reading.Segments())
            if (segment.Type() == ResponsePlayerProfile)
                response->Value = reading.ParsePlayerProfile(segment, *response, tournamentID, false);
        return response;
    };
    APICall("getPlayerProfile", actionRequirement, write, process, CallbackAdapter(std::move(callback)));
}

// The machinery of a call.

void RallyhubSession::APICall(std::string action, std::string_view actionRequirement, const BodyWriter& writeBody,
                              Processor process, RallyhubCallback<> callback) {
    // Answers at once, before APICall returns. It uses the action's processor and callback by
    // reference, so it can't be used after they have been moved into the call. The callback may
    // drop the session, which is why each use is followed directly by a return.
    const auto answerWith = [&](Rallyhub::Error error) {
        if (!callback)
            return;
        Reading nothing(*this, std::move(error));
        callback(process(nothing));
    };
    if (Disabled()) {
        answerWith(Rallyhub::Error(ErrorType::Disabled, DisabledDetail));
        return;
    }
    if (!hasHost) {
        const std::string detail =
            fmt::format("Failed to make \"{}\" call: {}", action, Util::OndrelRequest::NoHostError);
        Ondrel::LogError(detail);
        answerWith(Rallyhub::Error(ErrorType::NetworkError, detail));
        return;
    }
    auto call = std::make_shared<Call>();
    // The body writer runs inside this block, so an exception from it reaches the callback as a
    // BadRequest and not the caller of the action.
    try {
        call->Request = BuildRequest(actionRequirement, writeBody);
    } catch (const std::exception& error) {
        Ondrel::LogError(fmt::format("Could not build the \"{}\" call: {}", action, Base::ErrorText(error)));
        answerWith(Rallyhub::Error(ErrorType::BadRequest, Base::ErrorText(error)));
        return;
    }
    call->URL = urlBase + action;
    // Moved only now, because the URL above and the error messages before it still need the name.
    call->Action = std::move(action);
    call->Server = testServer;
    call->Process = std::move(process);
    call->Callback = std::move(callback);

    // Finished calls are removed here and nowhere else, which keeps the list from growing with
    // each call.
    std::erase_if(calls, [](const Base::Task& running) { return running.Done(); });
    // Has to be taken before the call is started: if the session is gone afterwards, its members
    // can no longer be touched, not even to ask whether it is alive.
    const Base::Lifetime alive = GetLifetime();
    const Base::Task flat = ::Zarel::Util::ThreadingUtil::FlattenFrameTask(RunCall(*this, std::move(call)));
    const Base::Task receipt = ::Zarel::Util::ThreadingUtil::Instance().RunLater(flat);
    // The call may have ended already, and its callback may have dropped us.
    if (!alive.expired() && !receipt.Done())
        calls.push_back(receipt);
}

Base::Bytes RallyhubSession::BuildRequest(std::string_view actionRequirement, const BodyWriter& writeBody) const {
    Base::MemoryStream body;
    Output output(body);
    // These three fields open the body of every action, ahead of whatever the action's own writer
    // adds.
    output.WriteBoolean(useTestDatabase);
    output.WriteUTF(appID);
    output.WriteUTF(actionRequirement);
    writeBody(output);

    Base::MemoryStream request;
    Ondrel::WriteOndrelHeader(request);
    Base::Bytes bytes = request.TakeData();
    // Reserves the place of the signature, which can't be computed until the body has been
    // compressed.
    bytes.resize(SignatureOffset + SignatureSize);
    const Base::Bytes compressed = Base::Gzip(body.Data());
    bytes.insert(bytes.end(), compressed.begin(), compressed.end());
    // Covers the compressed body followed by the salt, in that order, and not the header. The same
    // bytes must be signed and sent, so the body is compressed once and used for both.
    const Base::Bytes signature = Base::Digest(Base::DigestAlgorithm::Sha1).Add(compressed).Add(secretSalt).Finish();
    // The position is computed after the insertion, which may have moved the buffer. A compressed
    // body of 100 bytes makes a request of 124.
    std::ranges::copy(signature, bytes.begin() + SignatureOffset);
    return bytes;
}

Base::Task RallyhubSession::RunCall(Base::Ref<RallyhubSession> session, std::shared_ptr<Call> call) {
    Util::OndrelRequest request(call->Server, call->URL, std::move(call->Request));
    const Base::Task exchange = request.MakeRequest(false, 15);
    // Suspends until the exchange is over. The code after it uses the session without a check at
    // first, and counts on the destructor having cancelled the call if the session went away.
    co_yield exchange;

    std::shared_ptr<Response<>> response;
    if (!request.Error().empty()) {
        const std::string detail = fmt::format("Failed to make \"{}\" call: {}", call->Action, request.Error());
        Ondrel::LogError(detail);
        // With nobody to answer, a failed exchange ends here. A successful one is processed even
        // without a callback, because reading it updates the session's objects.
        if (!call->Callback)
            co_return;
        // Only an error text that begins with "500" counts as a server error. A text starting with
        // "404" or "503" becomes a NetworkError, like a failed connection.
        Reading nothing(*session, Rallyhub::Error(request.Error().starts_with("500") ? ErrorType::ServerError
                                                                                     : ErrorType::NetworkError,
                                                  detail));
        response = call->Process(nothing);
    } else {
        response = Process(session, *call, std::make_shared<const Base::Bytes>(request.Bytes()));
        // Null means that an observer dropped the session while tournaments were being announced,
        // so the callback must not run.
        if (!response)
            co_return;
    }
    if (call->Callback && session)
        call->Callback(response);
}

std::shared_ptr<Response<>> RallyhubSession::Process(Base::Ref<RallyhubSession> session, Call& call,
                                                     std::shared_ptr<const Base::Bytes> data) {
    std::shared_ptr<Response<>> response;
    // Declared outside the try block so that what was read before an exception can still be
    // reached after it. It stays empty if unpacking already fails.
    std::optional<Reading> reading;
    try {
        // An answer that is not what the service sends must not count as a success.
        data = std::make_shared<const Base::Bytes>(Base::Gunzip(*data));
        reading.emplace(*session, std::move(data));
        response = call.Process(*reading);
    } catch (const std::exception& error) {
        Ondrel::LogError("Exception processing response: " + Base::ErrorText(error));
        // The processor runs a second time, now on an error, and builds a new response, so the
        // half-filled one is discarded. A processor therefore has to cope with being run twice for
        // one call.
        Reading nothing(*session, Rallyhub::Error(ErrorType::BadResponse, error));
        response = call.Process(nothing);
    }
    // What was read before a failure stays read, and so a finished tournament that it listed is still announced. The
    // announcements wait for the whole answer, since observers may drop the session.
    std::vector<std::shared_ptr<Tournament>> ended;
    // Moved into a local list, so that the loop doesn't depend on the Reading while observers run.
    if (reading)
        ended = std::move(reading->Ended);
    for (const std::shared_ptr<Tournament>& tournament : ended) {
        ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(Tournament::EndedNotification, tournament);
        // Checked after each announcement. Once the session is gone, the remaining tournaments
        // aren't announced, and the null result keeps RunCall from calling back.
        if (!session)
            return nullptr;
    }
    return response;
}

}  // namespace Zarel::Ondrel::Rallyhub
