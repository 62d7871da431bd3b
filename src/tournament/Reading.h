#pragma once

#include "backend/transport/ResponseObject.h"
#include "tournament/Response.h"
#include "tournament/ScoreList.h"
#include "tournament/TournamentSchedule.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarel::Util {
class ExtendedDataInputStream;
class ExtendedDataOutputStream;
}  // namespace Zarel::Util

namespace Zarel::Ondrel::Rallyhub {

class Player;
class PlayerScore;
class ClanScore;
class RallyhubSession;
class SocialNetworkIDs;

/// The times of the wire: milliseconds since 1970 in UTC. One received beyond the calendar raises `FormatError`, but
/// the ends of the calendar as this client writes them come back as they went.
std::int64_t WireMilliseconds(Base::DateTime time);
void WriteTime(::Zarel::Util::ExtendedDataOutputStream& output, Base::DateTime time);
Base::DateTime ReadTime(::Zarel::Util::ExtendedDataInputStream& input);

/// The main network first, then the others, then a 0.
void WriteSocialNetworks(::Zarel::Util::ExtendedDataOutputStream& output, const SocialNetworkIDs& ids);

/// One answer being read into the session's objects. Reading inside a segment cannot go beyond it; a field cut short
/// raises, and the whole answer becomes `BadResponse`.
class Reading {
public:
    Reading(RallyhubSession& session, std::shared_ptr<const Base::Bytes> data)
        : session(session), data(std::move(data)) {}
    /// An answer without data, for a call that failed: the processors see the error as they make the response, so
    /// that nothing counts as confirmed.
    Reading(RallyhubSession& session, Rallyhub::Error failure) : session(session), failure(std::move(failure)) {}

    RallyhubSession& Session() const { return session; }
    /// None for an answer without data.
    Util::ResponseObject::Walk Segments() const { return Util::ResponseObject::ReadResponseObjects(data); }

    /// The error, headers and controller name that every answer may carry.
    void HandleStandardObjects(Response<>& response) const;

    std::shared_ptr<Player> ParsePlayerProfile(const Util::ResponseObject& segment, const Response<>& response,
                                               std::int64_t tournamentID, bool ownProfile) const;
    TournamentSchedule::Tournaments ParseTournamentSchedules(const Util::ResponseObject& segment,
                                                             const Response<>& response, std::int64_t singleScheduleID);
    std::shared_ptr<ScoreList<ClanScore>> ParseClanRankings(const Util::ResponseObject& segment,
                                                            const Response<>& response, std::int64_t scheduleID,
                                                            const std::shared_ptr<Tournament>& tournament) const;
    /// The overall ranking, or the one of the clan given.
    std::shared_ptr<ScoreList<PlayerScore>> ParseMVPRankings(const Util::ResponseObject& segment,
                                                             const Response<>& response, std::int64_t scheduleID,
                                                             const std::shared_ptr<Tournament>& tournament,
                                                             std::uint64_t clanID) const;

    /// The finished tournaments of the local player that the answer listed, to announce once it is read.
    std::vector<std::shared_ptr<Tournament>> Ended;

private:
    void ReadTournament(::Zarel::Util::ExtendedDataInputStream& input, Tournament& tournament,
                        const Response<>& response) const;
    void ReadPlayersBlock(::Zarel::Util::ExtendedDataInputStream& input, Tournament& tournament,
                          const Response<>& response) const;

    RallyhubSession& session;
    std::shared_ptr<const Base::Bytes> data;
    std::optional<Rallyhub::Error> failure;
};

}  // namespace Zarel::Ondrel::Rallyhub
