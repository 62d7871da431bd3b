/*
 * Creates schedules and asks the service for them on behalf of the base class. Fetch sends
 * GetTournaments for the id and passes on the schedule from the answer, leaving out the
 * tournaments.
 */
#include "tournament/TournamentScheduleFactory.h"

#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

std::shared_ptr<TournamentSchedule> TournamentScheduleFactory::CreateNew(const std::int64_t& id) {
    return std::make_shared<TournamentSchedule>(Session(), id);
}

void TournamentScheduleFactory::Fetch(const std::int64_t& id, Base::DateTime, const NoHint&,
                                      RallyhubCallback<TournamentSchedule> callback) {
    const std::shared_ptr<TournamentSchedule> cached = GetCached(id);
    // A schedule that is not cached has no last update yet, so DateTime's minimum stands in for
    // it.
    const Base::DateTime last = cached ? cached->LastUpdate : Base::DateTime::MinValue();
    const auto answered = [callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                     const std::shared_ptr<TournamentSchedule>& schedule,
                                     const std::vector<std::shared_ptr<Tournament>>&) {
        if (callback)
            callback(Rewrap<TournamentSchedule>(*response, schedule), schedule);
    };
    Session().GetTournaments(id, 0, last, std::string(RallyhubSession::NoActionRequirement), answered);
}

}  // namespace Zarel::Ondrel::Rallyhub
