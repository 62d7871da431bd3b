#pragma once

#include "base/Variant.h"
#include "tournament/Response.h"
#include "tournament/SessionObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

class Tournament;

/// A recurring series of tournaments, sorted into the recently finished, the running and the coming ones. Each set is
/// answered from memory, or after asking the service again when it is too old or a tournament started or ended since.
///
/// The tournaments listed in any set are pinned in the tournament factory, so that they stay while listed.
class TournamentSchedule : public SessionObject {
public:
    using Tournaments = std::vector<std::shared_ptr<Tournament>>;

    TournamentSchedule(RallyhubSession& session, std::int64_t scheduleID);

    const std::int64_t TournamentScheduleID;

    const std::optional<std::string>& RawTournamentScheduleData() const { return rawData; }
    void SetRawTournamentScheduleData(std::optional<std::string> text);
    /// None while the text is no JSON object.
    Base::DictionaryPtr TournamentScheduleData();

    /// Sorts an answer's tournaments of this schedule into the sets.
    void UpdateTournaments(const Tournaments& tournaments);

    void GetRecentTournaments(RallyhubCallback<Tournament[]> callback);
    void GetRecentTournaments(Base::DateTime timeRequirement, RallyhubCallback<Tournament[]> callback);
    void GetCurrentTournaments(RallyhubCallback<Tournament[]> callback);
    void GetCurrentTournaments(Base::DateTime timeRequirement, RallyhubCallback<Tournament[]> callback);
    void GetUpcomingTournaments(RallyhubCallback<Tournament[]> callback);
    void GetUpcomingTournaments(Base::DateTime timeRequirement, RallyhubCallback<Tournament[]> callback);
    void Refresh(std::string actionRequirement, RallyhubCallback<TournamentSchedule> callback);

    /// The sets as they are, each empty when none.
    Tournaments Recent() const { return Set(RecentSet); }
    Tournaments Current() const { return Set(CurrentSet); }
    Tournaments Upcoming() const { return Set(UpcomingSet); }

private:
    enum Index { RecentSet = 0, CurrentSet = 1, UpcomingSet = 2 };

    Tournaments Set(Index index) const { return sets[index].value_or(Tournaments()); }
    bool Empty(Index index) const { return !sets[index] || sets[index]->empty(); }
    void Replace(Index index, Tournaments tournaments);
    void Repin();
    /// Sends "getTournaments" for the schedule and answers with one set once it is back.
    void Ask(Index index, RallyhubCallback<Tournament[]> callback);
    void Answer(Index index, const RallyhubCallback<Tournament[]>& callback);

    std::optional<std::string> rawData;
    Base::DictionaryPtr parsedData;
    std::array<std::optional<Tournaments>, 3> sets;
    Tournaments pinned;
    Base::DateTime lastPreviousTournamentCheck;
};

}  // namespace Zarel::Ondrel::Rallyhub
