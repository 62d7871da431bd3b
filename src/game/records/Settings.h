#pragma once

#include "game/rules/GameRules.h"

#include <array>
#include <string_view>

/// The player's options and the first-run flags, read afresh from the preferences each time. A stored value that lies
/// outside its table reads as the default.
namespace Settings {

inline constexpr std::string_view ReadRulesPreferenceKey = "readRules";
inline constexpr std::string_view GamePlayedPreferenceKey = "gamePlayed";
inline constexpr std::string_view SoundEnabledPreferenceKey = "soundEnabled";
inline constexpr std::string_view DifficultyPreferenceKey = "difficulty";
inline constexpr std::string_view GamePointsPreferenceKey = "gamePoints";
inline constexpr std::string_view PassingPreferenceKey = "passing";
inline constexpr std::string_view JackOfDiamondsPreferenceKey = "jackOfDiamonds";
inline constexpr std::string_view AnimationPreferenceKey = "animation";

inline constexpr std::array GamePointValues{50, 100, 200, 500};
inline constexpr std::array<std::string_view, 5> Difficulties{"Very Easy", "Easy", "Medium", "Hard", "Very Hard"};
/// In the order of the settings menu's slider, which is not that of `GameRules::PassingStyle`.
inline constexpr std::array<std::string_view, 5> PassingStyles{"Alternate", "None", "Left", "Across", "Right"};

/// Setting it also sets the master volume.
bool SoundEnabled();
void SetSoundEnabled(bool value);

/// The player has been asked whether they know the rules.
bool ReadRules();
void SetReadRules(bool value);

/// The hint about difficulty that follows the first game has been shown.
bool GamePlayed();
void SetGamePlayed(bool value);

/// An index into `Difficulties`.
int Difficulty();
void SetDifficulty(int value);

/// An index into `GamePointValues`.
int GamePointsIndex();
void SetGamePointsIndex(int value);

/// A value that is not among `GamePointValues` sets the first of them.
int GamePoints();
void SetGamePoints(int value);

GameRules::PassingStyle Passing();
void SetPassing(GameRules::PassingStyle value);

bool JackOfDiamonds();
void SetJackOfDiamonds(bool value);

bool Animation();
void SetAnimation(bool value);

/// The rules of the next new game.
GameRules Rules();
void SetRules(const GameRules& rules);

}  // namespace Settings
