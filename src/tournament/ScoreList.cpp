/*
 * Fetches rankings for players and for clans through one template. A fetch takes two steps: it
 * gets the tournament schedule, then sends that schedule's last update with the rankings request.
 * The answer comes back as untyped lists and is cast to the kind of score the factory serves.
 */
#include "tournament/ScoreList.h"

#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

// The id isn't stored in the new list, which starts with clan 0 and no tournament.
template <RankedScore T>
std::shared_ptr<ScoreList<T>> ScoreListFactory<T>::CreateNew(const ScoreListIdentifier&) {
    return std::make_shared<ScoreList<T>>(this->Session());
}

template <RankedScore T>
void ScoreListFactory<T>::Fetch(const ScoreListIdentifier& id, Base::DateTime timeRequirement, const NoHint&,
                                RallyhubCallback<ScoreList<T>> callback) {
    constexpr bool clans = std::is_same_v<T, ClanScore>;
    const auto ranked = [callback](const std::shared_ptr<Response<ScoreList<>[]>>& response,
                                   const std::vector<std::shared_ptr<ScoreList<>>>& lists) {
        if (!callback)
            return;
        // Only the first list is used, as one kind is requested. The cast gives null if that list
        // holds the other kind of score.
        std::shared_ptr<ScoreList<T>> result =
            lists.empty() ? nullptr : std::dynamic_pointer_cast<ScoreList<T>>(lists.front());
        callback(Rewrap<ScoreList<T>>(*response, result), result);
    };
    const auto scheduled = [this, id, ranked, callback](const std::shared_ptr<Response<TournamentSchedule>>& response,
                                                        const std::shared_ptr<TournamentSchedule>& schedule) {
        // Without a schedule there is no last update to send, so the caller gets null and no
        // ranking is requested.
        if (!schedule) {
            if (callback)
                callback(response ? Rewrap<ScoreList<T>>(*response, nullptr) : nullptr, nullptr);
            return;
        }
        // For an id with clan 9, the clan factory sends clan 0 and ClanRankings, while the player
        // factory sends 9 and ClanMVPs. With clan 0 the player factory asks for OverallMVPs.
        const std::uint64_t clanID = clans ? 0 : id.ClanID;
        const LeaderboardType kind = clans         ? LeaderboardType::ClanRankings
                                     : clanID != 0 ? LeaderboardType::ClanMVPs
                                                   : LeaderboardType::OverallMVPs;
        this->Session().GetRankings(std::string(RallyhubSession::NoActionRequirement), clanID, id.ScheduleID,
                                    schedule->LastUpdate, id.TournamentID, 1, kind, ranked);
    };
    // The lambda uses this, so the callback is bound to the factory and skipped once that is gone.
    this->Session().TournamentScheduleFactory->Get(id.ScheduleID, timeRequirement, {},
                                                   RallyhubCallback<TournamentSchedule>(this, scheduled));
}

template class ScoreListFactory<PlayerScore>;
template class ScoreListFactory<ClanScore>;

}  // namespace Zarel::Ondrel::Rallyhub
