/*
 * Turns typed calls into named events with a dictionary of parameters and hands them to the
 * analytics manager. Each public function ends in `DoLog`, which sets the target, and the events
 * for an ad on screen pass through `LogShownAd` on the way. No state is kept, so the calls may
 * come in any order. Names and keys are sent as spelled here, so changing one changes the event
 * that arrives.
 */
#include "game/services/AnalyticsEvents.h"

#include "backend/analytics/AnalyticsManager.h"

namespace AnalyticsEvents {
namespace {

// Takes the dictionary by value, so that the temporary each caller builds is moved into the event
// and not copied.
void DoLog(std::string_view eventName, Base::Dictionary parameters) {
    using namespace Zarel::Analytics;
    AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, eventName, std::move(parameters)});
}

// Gives the displayed and the clicked event the same four parameters, so that the two can be
// compared. The configuration's identifier stays a number; the rest is text.
void LogShownAd(std::string_view eventName, std::string_view adTypeName, std::string_view adDisplayType,
                int publishedAdConfigID, std::string_view adPointName) {
    DoLog(eventName, {{"adTypeName", adTypeName},
                      {"adDisplayType", adDisplayType},
                      {"publishedAdConfigID", publishedAdConfigID},
                      {"adPointName", adPointName}});
}

}  // namespace

void TutorialPrompted(std::string_view viewRules) {
    DoLog("Tutorial Prompted", {{"viewRules", viewRules}});
}

void NewGameStarted(int gamesPlayed, std::string_view difficulty) {
    DoLog("New Game Started", {{"gamesPlayed", gamesPlayed}, {"difficulty", difficulty}});
}

void StatsViewed() {
    DoLog("Stats Viewed", {});
}

void HeartsOptionsScreenCompleted(std::string_view difficulty, int gamePoints, std::string_view passing,
                                  std::string_view jackOfDiamonds, std::string_view animations) {
    DoLog("Hearts Options Screen Completed", {{"difficulty", difficulty},
                                              {"gamePoints", gamePoints},
                                              {"passing", passing},
                                              {"jackOfDiamonds", jackOfDiamonds},
                                              {"animations", animations}});
}

void HeartsGameCompleted(int gamesPlayed, std::string_view difficulty, std::string_view gameStatus) {
    DoLog("Hearts Game Completed",
          {{"gamesPlayed", gamesPlayed}, {"difficulty", difficulty}, {"gameStatus", gameStatus}});
}

// The display type comes first here and in the two events below, but second in `AdDisplayed` and
// `AdClicked`. Both are plain text, so the compiler accepts a swapped pair.
void AdRequested(std::string_view adDisplayType, std::string_view adTypeName) {
    DoLog("Ad Requested", {{"adDisplayType", adDisplayType}, {"adTypeName", adTypeName}});
}

void AdFilled(std::string_view adDisplayType, std::string_view adTypeName) {
    DoLog("Ad Filled", {{"adDisplayType", adDisplayType}, {"adTypeName", adTypeName}});
}

void AdNotFilled(std::string_view adDisplayType, std::string_view adTypeName, std::string_view error) {
    DoLog("Ad Not Filled", {{"adDisplayType", adDisplayType}, {"adTypeName", adTypeName}, {"error", error}});
}

void AdDisplayed(std::string_view adTypeName, std::string_view adDisplayType, int publishedAdConfigID,
                 std::string_view adPointName) {
    LogShownAd("Ad Displayed", adTypeName, adDisplayType, publishedAdConfigID, adPointName);
}

void AdClicked(std::string_view adTypeName, std::string_view adDisplayType, int publishedAdConfigID,
               std::string_view adPointName) {
    LogShownAd("Ad Clicked", adTypeName, adDisplayType, publishedAdConfigID, adPointName);
}

}  // namespace AnalyticsEvents
