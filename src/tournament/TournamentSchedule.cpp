/*
 * Holds the tournaments of one schedule in three sets and decides for each query whether memory
 * will do or the service must be asked. A query that asks goes out through the session, and its
 * callback reads the set as it stands when the response arrives, so it shows news only if
 * UpdateTournaments has run by then. UpdateTournaments sorts tournaments into the sets and ends
 * with Repin, which brings the pins in the tournament factory in line with them.
 */
#include "tournament/TournamentSchedule.h"

#include "foundation/json/JSONObject.h"
#include "foundation/time/TimeUtil.h"
#include "tournament/RallyhubSession.h"

#include <algorithm>

namespace Zarel::Ondrel::Rallyhub {
namespace {

Base::DateTime Now() {
    return ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime();
}

// Compares the pointers, not the ids: two objects with the same id count as different tournaments.
bool Contains(const TournamentSchedule::Tournaments& tournaments, const std::shared_ptr<Tournament>& tournament) {
    return std::ranges::find(tournaments, tournament) != tournaments.end();
}

}  // namespace

TournamentSchedule::TournamentSchedule(RallyhubSession& session, std::int64_t scheduleID)
    : SessionObject(session), TournamentScheduleID(scheduleID),
      lastPreviousTournamentCheck(RallyhubSession::NoTimeRequirement()) {}

void TournamentSchedule::SetRawTournamentScheduleData(std::optional<std::string> text) {
    rawData = std::move(text);
    // The old parse belongs to the old text; without this the next read would still return it.
    parsedData.reset();
}

Base::DictionaryPtr TournamentSchedule::TournamentScheduleData() {
    // Parses on first use and keeps the result. A text that fails to parse leaves nothing to keep,
    // so each later call tries it again.
    if (!parsedData && rawData)
        if (const auto parsed = ::Zarel::Util::JSONObject::Parse(*rawData))
            parsedData = parsed->ToDictionary();
    return parsedData;
}

void TournamentSchedule::UpdateTournaments(const Tournaments& tournaments) {
    Tournaments upcoming;
    Tournaments current;
    Tournaments recent;
    for (const std::shared_ptr<Tournament>& tournament : tournaments) {
        // The bounds decide the set: 79 is upcoming, 80 and 143 are current, 171 is recent. A
        // state from 144 to 170 goes into no set here, though the tournament may still be carried
        // over below if it was listed before.
        if (tournament->RawState < 80)
            upcoming.push_back(tournament);
        else if (tournament->RawState < 144)
            current.push_back(tournament);
        else if (tournament->RawState > 170)
            recent.push_back(tournament);
    }
    // An answer without recent tournaments leaves the old list standing. One that has some
    // replaces the list as a whole, with no merging.
    if (!recent.empty())
        Replace(RecentSet, std::move(recent));

    // What the answer leaves out stays current until its end and upcoming until its start.
    const Base::DateTime now = Now();
    for (const std::shared_ptr<Tournament>& old : Set(CurrentSet))
        if (!Contains(current, old) && old->EndDate > now)
            current.push_back(old);
    Replace(CurrentSet, std::move(current));
    for (const std::shared_ptr<Tournament>& old : Set(UpcomingSet))
        if (!Contains(upcoming, old) && old->StartDate > now)
            upcoming.push_back(old);
    Replace(UpcomingSet, std::move(upcoming));
    // Comes once all three sets are in place, so that a tournament which changed sets is not
    // released in between.
    Repin();
}

void TournamentSchedule::Replace(Index index, Tournaments tournaments) {
    sets[index] = std::move(tournaments);
}

void TournamentSchedule::Repin() {
    // A pin is one flag per tournament, and a tournament may move from one set to another: so pin whatever any set
    // lists, and unpin only what none of them lists any more.
    Tournaments listed;
    // A tournament listed in two sets is gathered once, so it is retained once.
    for (const std::optional<Tournaments>& set : sets)
        if (set)
            for (const std::shared_ptr<Tournament>& tournament : *set)
                if (!Contains(listed, tournament))
                    listed.push_back(tournament);
    ITournamentFactory& factory = *Session().TournamentFactory;
    // With A and B pinned and B and C listed, this releases A, the next loop retains C, and B is
    // left alone.
    for (const std::shared_ptr<Tournament>& tournament : pinned)
        if (!Contains(listed, tournament))
            factory.Release(tournament->TournamentID);
    for (const std::shared_ptr<Tournament>& tournament : listed)
        if (!Contains(pinned, tournament))
            factory.Retain(tournament->TournamentID, tournament);
    // Must come last: both loops compare with the old list, and its pointers keep a released
    // tournament alive while its id is being read.
    pinned = std::move(listed);
}

void TournamentSchedule::GetRecentTournaments(RallyhubCallback<Tournament[]> callback) {
    const Base::DateTime now = Now();
    const auto endedBefore = [now](const std::shared_ptr<Tournament>& tournament) { return tournament->EndDate < now; };
    // A current or upcoming tournament whose end has passed should now be among the recent ones,
    // so the requirement becomes this very moment. Otherwise a check within the last seven days is
    // enough.
    const bool ended =
        std::ranges::any_of(Set(CurrentSet), endedBefore) || std::ranges::any_of(Set(UpcomingSet), endedBefore);
    GetRecentTournaments(ended ? now : now.AddDays(-7), std::move(callback));
}

void TournamentSchedule::GetRecentTournaments(Base::DateTime timeRequirement, RallyhubCallback<Tournament[]> callback) {
    Base::DateTime lastCheck = RallyhubSession::NoTimeRequirement();
    // The set is only as fresh as its oldest member, hence the minimum.
    if (!Empty(RecentSet))
        lastCheck = std::ranges::min(*sets[RecentSet], {}, [](const auto& tournament) {
                        return tournament->LastUpdate;
                    })->LastUpdate;
    // The last successful check counts as well, since it may have changed no tournament. With
    // members updated on days 3 and 5 and a check on day 6, the result is 6, and a requirement of
    // day 4 is met from memory.
    lastCheck = std::max(lastCheck, lastPreviousTournamentCheck);
    if (!(lastCheck < timeRequirement)) {
        Answer(RecentSet, callback);
        return;
    }
    const auto answered = [self = Self<TournamentSchedule>(),
                           callback](const std::shared_ptr<Response<ScoreList<>[]>>& response,
                                     const std::vector<std::shared_ptr<ScoreList<>>>&) {
        // Finding no tournaments is a valid result and counts as a check, so a schedule without
        // past ones is not asked about on every call. After other errors the time stays as it was,
        // and the next call may ask again.
        if (!response->Error || response->Error->Type() == ErrorType::TournamentsNotFound)
            self->lastPreviousTournamentCheck = response->ResponseTime;
        if (callback)
            callback(Rewrap<Tournament[]>(*response, self->Set(RecentSet)), self->Set(RecentSet));
    };
    Session().GetRankings(std::string(RallyhubSession::NoActionRequirement), 0, TournamentScheduleID, LastUpdate, -1, 1,
                          LeaderboardType::ClanRankings, answered);
}

void TournamentSchedule::GetCurrentTournaments(RallyhubCallback<Tournament[]> callback) {
    GetCurrentTournaments(Now().AddHours(-1), std::move(callback));
}

void TournamentSchedule::GetCurrentTournaments(Base::DateTime timeRequirement,
                                               RallyhubCallback<Tournament[]> callback) {
    const Base::DateTime now = Now();
    // An empty set has no dates to judge by, so the schedule's own LastUpdate is held against the
    // requirement. A filled set is asked for again only when one of its tournaments has ended or
    // an upcoming one has started; its age alone does not matter.
    const bool due =
        (Empty(CurrentSet) && LastUpdate < timeRequirement) ||
        std::ranges::any_of(Set(CurrentSet), [now](const auto& tournament) { return tournament->EndDate < now; }) ||
        std::ranges::any_of(Set(UpcomingSet), [now](const auto& tournament) { return tournament->StartDate < now; });
    if (due)
        Ask(CurrentSet, std::move(callback));
    else
        Answer(CurrentSet, callback);
}

void TournamentSchedule::GetUpcomingTournaments(RallyhubCallback<Tournament[]> callback) {
    GetUpcomingTournaments(Now().AddHours(-4), std::move(callback));
}

void TournamentSchedule::GetUpcomingTournaments(Base::DateTime timeRequirement,
                                                RallyhubCallback<Tournament[]> callback) {
    const Base::DateTime now = Now();
    // A started tournament no longer belongs here, so it forces a request even when the schedule
    // was updated within the required time.
    const bool due =
        (Empty(UpcomingSet) && LastUpdate < timeRequirement) ||
        std::ranges::any_of(Set(UpcomingSet), [now](const auto& tournament) { return tournament->StartDate < now; });
    if (due)
        Ask(UpcomingSet, std::move(callback));
    else
        Answer(UpcomingSet, callback);
}

// Asks the service without looking at the sets or their age, and passes on the schedule but not
// the tournaments.
void TournamentSchedule::Refresh(std::string actionRequirement, RallyhubCallback<TournamentSchedule> callback) {
    const auto answered = [callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                     const std::shared_ptr<TournamentSchedule>& schedule, const Tournaments&) {
        if (callback)
            callback(Rewrap<TournamentSchedule>(*response, schedule), schedule);
    };
    Session().GetTournaments(TournamentScheduleID, 0, LastUpdate, std::move(actionRequirement), answered);
}

void TournamentSchedule::Ask(Index index, RallyhubCallback<Tournament[]> callback) {
    const auto answered = [self = Self<TournamentSchedule>(), index,
                           callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                     const std::shared_ptr<TournamentSchedule>&, const Tournaments&) {
        if (callback)
            callback(Rewrap<Tournament[]>(*response, self->Set(index)), self->Set(index));
    };
    Session().GetTournaments(TournamentScheduleID, 0, LastUpdate, std::string(RallyhubSession::NoActionRequirement),
                             answered);
}

void TournamentSchedule::Answer(Index index, const RallyhubCallback<Tournament[]>& callback) {
    // The null response tells the caller that the set came from memory and no request was made.
    if (callback)
        callback(nullptr, Set(index));
}

}  // namespace Zarel::Ondrel::Rallyhub
