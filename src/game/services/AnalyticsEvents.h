#pragma once

#include <string_view>

/// The game's own analytics events. A yes or no is the text "true" or "false"; difficulties and passing styles go by
/// their names in `Settings`.
namespace AnalyticsEvents {

void TutorialPrompted(std::string_view viewRules);
void NewGameStarted(int gamesPlayed, std::string_view difficulty);
void StatsViewed();
void HeartsOptionsScreenCompleted(std::string_view difficulty, int gamePoints, std::string_view passing,
                                  std::string_view jackOfDiamonds, std::string_view animations);
/// The status is "finished" or "forfeit".
void HeartsGameCompleted(int gamesPlayed, std::string_view difficulty, std::string_view gameStatus);

void AdRequested(std::string_view adDisplayType, std::string_view adTypeName);
void AdFilled(std::string_view adDisplayType, std::string_view adTypeName);
void AdNotFilled(std::string_view adDisplayType, std::string_view adTypeName, std::string_view error);
void AdDisplayed(std::string_view adTypeName, std::string_view adDisplayType, int publishedAdConfigID,
                 std::string_view adPointName);
void AdClicked(std::string_view adTypeName, std::string_view adDisplayType, int publishedAdConfigID,
               std::string_view adPointName);

}  // namespace AnalyticsEvents
