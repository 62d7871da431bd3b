/*
 * Creates tournaments for the cache and fetches one by id, asking the session for tournaments and
 * picking the match from its answer.
 */
#include "tournament/TournamentFactory.h"

#include "foundation/time/TimeUtil.h"
#include "tournament/RallyhubSession.h"

#include <algorithm>

namespace Zarel::Ondrel::Rallyhub {

std::shared_ptr<Tournament> TournamentFactory::CreateNew(const std::int64_t& id) {
    return std::make_shared<Tournament>(Session(), id);
}

// The time requirement is unused: the request carries the current date instead.
void TournamentFactory::Fetch(const std::int64_t& id, Base::DateTime, const NoHint&,
                              RallyhubCallback<Tournament> callback) {
    // The id is a reference parameter, so it is copied for an answer that may come after the call
    // has returned.
    const auto answered = [id, callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                         const std::shared_ptr<TournamentSchedule>&,
                                         const std::vector<std::shared_ptr<Tournament>>& tournaments) {
        if (!callback)
            return;
        const auto found = std::ranges::find(tournaments, id, &Tournament::TournamentID);
        // When the id isn't listed, the caller gets a null tournament but still receives the
        // envelope, with any error in it.
        std::shared_ptr<Tournament> value = found == tournaments.end() ? nullptr : *found;
        callback(Rewrap<Tournament>(*response, value), value);
    };
    Session().GetTournaments(0, id, ::Zarel::Util::TimeUtil::CurrentDate(),
                             std::string(RallyhubSession::NoActionRequirement), answered);
}

}  // namespace Zarel::Ondrel::Rallyhub
