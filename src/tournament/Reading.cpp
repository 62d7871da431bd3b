/*
 * Turns the segments of one answer into changes to the session's cached objects, and writes the
 * times and social networks that requests carry. Fields are read strictly in wire order, so a read
 * that is added, dropped or moved shifts every field after it. Repeated items have no count in
 * front: a zero id or zero byte ends them. Schedules lead to their tournaments, and a registered
 * tournament leads to the local player's own scores, which the ranking parsers later attach to
 * their lists. Parsed objects take their update time from the response, so those filled from one
 * answer agree.
 */
#include "tournament/Reading.h"

#include "backend/Ondrel.h"
#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/time/TimeUtil.h"
#include "tournament/Player.h"
#include "tournament/RallyhubSession.h"
#include "tournament/Tournament.h"

#include <cmath>
#include <fmt/format.h>

namespace Zarel::Ondrel::Rallyhub {
namespace {

using Input = ::Zarel::Util::ExtendedDataInputStream;

// Goes through the writer's own conversion instead of a constant, so that the limit equals what
// `WriteTime` sends for the minimum date, rounding included.
std::int64_t EarliestTime() {
    return WireMilliseconds(Base::DateTime(0, Base::DateTimeKind::Utc));
}

// As with the earliest time, the limit is whatever the writer makes of the maximum date. A limit
// worked out another way could differ by a rounding step and refuse a date this client sent
// itself.
std::int64_t LatestTime() {
    return WireMilliseconds(Base::DateTime(Base::DateTime::MaxTicks, Base::DateTimeKind::Utc));
}

// Serves both players and score rows, which need only offer `SetSocialNetworkID`.
template <class Target>
void ReadSocialNetworks(Input& input, Target& target) {
    // Each entry is a network number, an id and a flag for the main network; a lone 0 in place of
    // the number ends the list. This differs from what `WriteSocialNetworks` sends, where the main
    // network is told by its place and has no flag.
    for (int network = input.ReadByte(); network != 0; network = input.ReadByte()) {
        std::string id = input.ReadUTF();
        const bool isMain = input.ReadBoolean();
        target.SetSocialNetworkID(static_cast<SocialNetwork>(network), std::move(id), isMain);
    }
}

// Only the marker 1 is followed by text. For any other marker nothing more is read, and the next
// field starts right behind it.
std::optional<std::string> ReadScoreData(Input& input) {
    if (input.ReadByte() == 1)
        return input.ReadUTF();
    return std::nullopt;
}

}  // namespace

std::int64_t WireMilliseconds(Base::DateTime time) {
    // The fraction of a millisecond is dropped, so 1.2345 seconds become 1234. A value too large
    // for the integer ends at its limit instead of overflowing.
    return Base::TruncateSaturating<std::int64_t>(::Zarel::Util::TimeUtil::ToSecondsSince1970(time) * 1000);
}

void WriteTime(::Zarel::Util::ExtendedDataOutputStream& output, Base::DateTime time) {
    output.WriteLong(WireMilliseconds(time));
}

Base::DateTime ReadTime(Input& input) {
    const std::int64_t milliseconds = input.ReadLong();
    // Checked before the conversion, so that only a number the calendar can hold reaches it. Both
    // limits are themselves allowed.
    if (milliseconds < EarliestTime() || milliseconds > LatestTime())
        throw Base::FormatError(fmt::format("The time {} lies beyond the calendar", milliseconds));
    return ::Zarel::Util::TimeUtil::ConvertMillisecondsSince1970ToDateTime(milliseconds);
}

// Entries carry no mark for the main network, so the order is what tells it. With networks 1, 3
// and 5, of which 3 is the main one, the numbers sent are 3, 1, 5 and then 0.
void WriteSocialNetworks(::Zarel::Util::ExtendedDataOutputStream& output, const SocialNetworkIDs& ids) {
    const auto write = [&output](SocialNetwork network, const std::string& id) {
        output.WriteByte(static_cast<int>(network));
        output.WriteUTF(id);
    };
    const std::optional<SocialNetwork> main = ids.Main();
    if (main)
        write(*main, ids.Find(*main).value_or(""));
    // Without a main network the comparison with the empty optional holds for each entry, so none
    // is skipped. With one, its entry is left out here because it has already been written.
    for (const auto& [network, id] : ids.All())
        if (network != main)
            write(network, id);
    // Must follow even an empty list, since the end is found by this byte alone. For the same
    // reason no network may have the number 0.
    output.WriteByte(0);
}

void Reading::HandleStandardObjects(Response<>& response) const {
    // A reading made from a failure has no data, so the loop below finds no segment and this error
    // stands.
    if (failure)
        response.Error = failure;
    for (const Util::ResponseObject& segment : Segments()) {
        switch (segment.Type()) {
        case Util::ResponseObject::ResponseTypeError:
            // If an answer holds several error segments, the last one decides.
            response.Error = Rallyhub::Error(segment.PayloadAsString());
            break;
        case RallyhubSession::ResponseHeaders: {
            Util::PayloadReader input = segment.OpenStream();
            // Filled aside and moved over once complete: if a field is cut short and raises, the
            // response keeps the headers it had.
            Headers headers;
            headers.IncludesRequiredResult = input.ReadBoolean();
            headers.IncludesRequestResult = input.ReadBoolean();
            headers.ActionID = input.ReadUTF();
            headers.Comparison = ReadTime(input);
            response.Headers = std::move(headers);
            break;
        }
        case RallyhubSession::ResponseSessionControllerName:
            response.SessionControllerName = segment.PayloadAsString();
            break;
        // Other segments belong to the action that was called and are parsed by its own methods.
        default: break;
        }
    }
}

// Fills the player named by the segment's first field. With `ownProfile` that player also becomes
// the session's local player; otherwise the cached object for the id is filled, which may turn out
// to be the local player too.
std::shared_ptr<Player> Reading::ParsePlayerProfile(const Util::ResponseObject& segment, const Response<>& response,
                                                    std::int64_t tournamentID, bool ownProfile) const {
    Util::PayloadReader input = segment.OpenStream();
    const std::uint64_t playerID = input.ReadUnsignedLong();
    std::shared_ptr<Player> player;
    if (ownProfile) {
        std::shared_ptr<LocalPlayer> local = session.PlayerFactory->GetCachedOrCreateNewLocalPlayer(playerID);
        session.PlayerFactory->Retain(playerID, local);
        // From here on `session.LocalPlayer()` gives this object, and with it the id and name that
        // `ReadPlayersBlock` copies into the player's score.
        session.localPlayer = local;
        local->PlayerID = playerID;
        local->RegistrationState = LocalPlayerRegistrationState::ExistingPlayer;
        player = std::move(local);
    } else {
        player = session.PlayerFactory->GetCachedOrCreateNew(playerID);
    }
    // The clan is stored per tournament, so the caller has to pass the tournament the request was
    // about.
    player->SetClanID(tournamentID, input.ReadUnsignedLong());
    // The value is not kept, but it has to be consumed for the name to be read from the right
    // place.
    input.ReadLong();
    player->Name = input.ReadUTF();
    player->DisplaySocialImage = input.ReadBoolean();
    ReadSocialNetworks(input, *player);
    player->CheaterType = input.ReadLong();
    std::string profile = input.ReadUTF();
    // An own profile replaces the text even of a `LocalPlayer`. When the local player is met as an
    // ordinary one, the answer only settles whether the local text differs from the server's.
    if (auto* const local = dynamic_cast<LocalPlayer*>(player.get()); local && !ownProfile)
        // The local text is the one being edited: it is compared, never overwritten.
        local->ProfileDataDirty = local->RawProfileData().value_or("") != profile;
    else
        player->SetRawProfileData(std::move(profile));
    player->LastOnlineDate = ReadTime(input);
    player->ClanWinTrophies = input.ReadInt();
    player->OverallMVPTrophies = input.ReadInt();
    player->ClanMVPTrophies = input.ReadInt();
    player->TournamentsParticipated = input.ReadInt();
    // Set after the last field, so that a profile cut short does not pass for freshly updated.
    player->LastUpdate = response.ResponseTime;
    return player;
}

// Reads two layouts. With a `singleScheduleID` the segment holds no schedule id, type or data,
// just one tournament or a 0. With 0 it holds a run of schedules, each with its own run of
// tournaments, and a 0 ends either run.
TournamentSchedule::Tournaments Reading::ParseTournamentSchedules(const Util::ResponseObject& segment,
                                                                  const Response<>& response,
                                                                  std::int64_t singleScheduleID) {
    Util::PayloadReader input = segment.OpenStream();
    TournamentSchedule::Tournaments all;
    const auto readSchedule = [&](std::int64_t scheduleID, bool single) {
        const std::shared_ptr<TournamentSchedule> schedule =
            session.TournamentScheduleFactory->GetCachedOrCreateNew(scheduleID);
        if (!single) {
            // An unknown type is only logged, and the rest is read as for type 1.
            if (const std::int32_t type = input.ReadInt(); type != 1)
                Ondrel::LogWarning(fmt::format("Unknown tournament type: {}", type));
            schedule->SetRawTournamentScheduleData(input.ReadUTF());
        }
        schedule->LastUpdate = response.ResponseTime;
        TournamentSchedule::Tournaments ofSchedule;
        // A single tournament has no closing 0, so the next id is set to 0 without reading. For
        // the ids 7, 9, 0 in a full listing the body runs twice; in the single layout it runs
        // once, for 7.
        for (std::int64_t id = input.ReadLong(); id != 0; id = single ? 0 : input.ReadLong()) {
            const std::shared_ptr<Tournament> tournament = session.TournamentFactory->GetCachedOrCreateNew(id);
            // This call and `DidUpdate` enclose every change made to the tournament here, so the
            // reading of a further field belongs between them.
            tournament->WillUpdate();
            tournament->SetTournamentSchedule(schedule);
            ReadTournament(input, *tournament, response);
            tournament->DidUpdate();
            ofSchedule.push_back(tournament);
        }
        schedule->UpdateTournaments(ofSchedule);
        all.insert(all.end(), ofSchedule.begin(), ofSchedule.end());
    };
    if (singleScheduleID != 0)
        readSchedule(singleScheduleID, true);
    else
        for (std::int64_t id = input.ReadLong(); id != 0; id = input.ReadLong())
            readSchedule(id, false);
    // Done after all schedules are read, so an answer that raises midway adds nothing to `Ended`.
    // The comparison is strict: a registered tournament with state 171 is added, one with 170 is
    // not.
    for (const std::shared_ptr<Tournament>& tournament : all)
        if (tournament->Registered && tournament->RawState > 170)
            Ended.push_back(tournament);
    return all;
}

void Reading::ReadTournament(Input& input, Tournament& tournament, const Response<>& response) const {
    tournament.StartDate = ReadTime(input);
    tournament.EndDate = ReadTime(input);
    tournament.MaxPlayers = input.ReadInt();
    tournament.RawState = input.ReadByte();
    tournament.ScoreType = static_cast<TournamentScoringType>(input.ReadByte());
    tournament.ScoreSeed = input.ReadLong();
    tournament.SetRawTournamentData(input.ReadUTF());
    tournament.RegisteredPlayers = input.ReadInt();
    tournament.Registered = input.ReadBoolean();
    // The block is on the wire only when the flag is true. Otherwise the tournament's clan, scores
    // and trophies are left untouched.
    if (tournament.Registered)
        ReadPlayersBlock(input, tournament, response);
    tournament.LastUpdate = response.ResponseTime;
}

// Reads the local player's standing in one tournament. Clan id 0 means that the player has no clan
// there.
void Reading::ReadPlayersBlock(Input& input, Tournament& tournament, const Response<>& response) const {
    const std::shared_ptr<LocalPlayer> local = session.LocalPlayer();
    const std::uint64_t clanID = input.ReadUnsignedLong();
    local->SetClanID(tournament.TournamentID, clanID);
    tournament.PlayerClanID = clanID;
    tournament.PlayerClanNumberOfPlayers = input.ReadLong();

    // Both records are made anew, so whoever still holds the previous score sees it unchanged.
    // Their fields alternate on the wire and are filled side by side; the clan's must be read even
    // without a clan, or the player's ranks would come from the wrong bytes.
    auto playerScore = std::make_shared<PlayerScore>(session);
    playerScore->Value = input.ReadLong();
    auto clanScore = std::make_shared<ClanScore>(session);
    clanScore->Value = input.ReadLong();
    clanScore->Rank = input.ReadInt();
    clanScore->RankChange = input.ReadInt();
    playerScore->ClanRank = input.ReadInt();
    playerScore->ClanRankChange = input.ReadInt();
    playerScore->OverallRank = input.ReadInt();
    playerScore->OverallRankChange = input.ReadInt();
    playerScore->ScoreData = ReadScoreData(input);
    std::vector<TrophyType> trophies;
    for (int trophy = input.ReadByte(); trophy != 0; trophy = input.ReadByte())
        trophies.push_back(static_cast<TrophyType>(trophy));
    tournament.Trophies = std::move(trophies);

    // Requires that a shared pointer already owns the tournament, as it does for those that come
    // from the factory.
    const auto self = std::static_pointer_cast<Tournament>(tournament.shared_from_this());
    playerScore->ClanID = clanID;
    playerScore->LastUpdate = response.ResponseTime;
    // The block does not repeat who the player is, so id, name and networks are taken from the
    // local player as it stands now.
    playerScore->PlayerID = local->PlayerID;
    playerScore->Name = local->Name;
    playerScore->SetTournament(self);
    for (const auto& [network, id] : local->GetSocialNetworkIDs())
        playerScore->SetSocialNetworkID(network, id, network == local->MainSocialNetwork());
    tournament.PlayerScore = std::move(playerScore);
    if (clanID != 0) {
        clanScore->SetTournament(self);
        clanScore->LastUpdate = response.ResponseTime;
        // The record names the clan, and without its id the clan's own score would never count as the player's.
        clanScore->ClanID = clanID;
        tournament.ClanScore = std::move(clanScore);
    }
}

std::shared_ptr<ScoreList<ClanScore>> Reading::ParseClanRankings(const Util::ResponseObject& segment,
                                                                 const Response<>& response, std::int64_t scheduleID,
                                                                 const std::shared_ptr<Tournament>& tournament) const {
    // Both checks come before the list is fetched, so a refusal leaves the cached list as it was.
    if (!tournament)
        throw Base::FormatError("Clan rankings came without a tournament to rank");
    if (!session.ClanFactory)
        throw Base::InvalidOperationError("Clan rankings need a clan factory for the clans' names");
    Util::PayloadReader input = segment.OpenStream();
    // The key is schedule, tournament and clan, with 0 for the clan as this ranking covers them
    // all.
    const std::shared_ptr<ScoreList<ClanScore>> list =
        session.ClanScoreListFactory->GetCachedOrCreateNew({scheduleID, tournament->TournamentID, 0});
    list->Tournament = tournament;
    list->PlayerScore = tournament->ClanScore;
    // The rows are collected aside and replace the old ones in one step, so a row cut short leaves
    // the list with its former rows.
    std::vector<std::shared_ptr<ClanScore>> scores;
    for (std::uint64_t clanID = input.ReadUnsignedLong(); clanID != 0; clanID = input.ReadUnsignedLong()) {
        auto score = std::make_shared<ClanScore>(session);
        score->ClanID = clanID;
        score->Rank = input.ReadInt();
        score->Value = input.ReadLong();
        score->RankChange = input.ReadInt();
        score->LastUpdate = response.ResponseTime;
        score->SetTournament(tournament);
        // Only the cache is asked. A clan that is not in it gets a placeholder, such as "(unknown
        // team 42)" for id 42.
        const std::shared_ptr<Clan> clan = session.ClanFactory->GetCached(clanID);
        score->Name = clan ? clan->Name : fmt::format("(unknown team {})", clanID);
        scores.push_back(std::move(score));
    }
    list->LastUpdate = response.ResponseTime;
    list->Scores = std::move(scores);
    return list;
}

// Reads the overall ranking and a clan's ranking, which share most of a row. The segment's type
// decides which rank fields are set and whether a row carries a clan id; `clanID` picks the cached
// list.
std::shared_ptr<ScoreList<PlayerScore>> Reading::ParseMVPRankings(const Util::ResponseObject& segment,
                                                                  const Response<>& response, std::int64_t scheduleID,
                                                                  const std::shared_ptr<Tournament>& tournament,
                                                                  std::uint64_t clanID) const {
    if (!tournament)
        throw Base::FormatError("Player rankings came without a tournament to rank");
    // The kind of ranking, not the clan asked for, fixes the rows' fields: a clan's ranking may be asked for clan 0.
    const bool overall = segment.Type() == RallyhubSession::OverallMVPRankings;
    Util::PayloadReader input = segment.OpenStream();
    const std::shared_ptr<ScoreList<PlayerScore>> list =
        session.PlayerScoreListFactory->GetCachedOrCreateNew({scheduleID, tournament->TournamentID, clanID});
    list->Tournament = tournament;
    // The player's own entry heads the overall ranking and that of the player's clan, never another clan's.
    if (clanID == 0 || clanID == tournament->PlayerClanID)
        list->PlayerScore = tournament->PlayerScore;
    std::vector<std::shared_ptr<PlayerScore>> scores;
    for (std::uint64_t playerID = input.ReadUnsignedLong(); playerID != 0; playerID = input.ReadUnsignedLong()) {
        auto score = std::make_shared<PlayerScore>(session);
        score->PlayerID = playerID;
        (overall ? score->OverallRank : score->ClanRank) = input.ReadInt();
        score->Name = input.ReadUTF();
        // A clan's rows carry no clan id, as all would be the same. Reading one there would take
        // the bytes of the fields that follow.
        score->ClanID = overall ? input.ReadUnsignedLong() : clanID;
        score->DisplaySocialImage = input.ReadBoolean();
        ReadSocialNetworks(input, *score);
        score->LastOnlineDate = ReadTime(input);
        score->Value = input.ReadLong();
        (overall ? score->OverallRankChange : score->ClanRankChange) = input.ReadInt();
        score->ScoreData = ReadScoreData(input);
        score->SetTournament(tournament);
        scores.push_back(std::move(score));
    }
    list->LastUpdate = response.ResponseTime;
    // As with the clans, the rows are swapped in only when all have been read.
    list->Scores = std::move(scores);
    list->ClanID = clanID;
    return list;
}

}  // namespace Zarel::Ondrel::Rallyhub
