/*
 * Translates between the integers in the preferences and the options the game uses. Setters store
 * their number without a range check, and the getters turn what they find into a flag or a valid
 * table index. Rules and SetRules bundle the three options that make up a game's rules.
 */
#include "game/records/Settings.h"

#include "engine/audio/Audio.h"
#include "engine/preferences/Preferences.h"

#include <algorithm>

namespace Settings {
namespace {

namespace Preferences = Motor::Preferences;

// Both defaults are table indices, not values: 2 is Medium in Difficulties, and 1 is 100 in
// GamePointValues.
constexpr int MediumDifficulty = 2;
constexpr int HundredPoints = 1;

bool GetFlag(std::string_view key, bool fallback) {
    // Only a stored 1 counts as set; any other number reads as false, even where the fallback is
    // true.
    return Preferences::GetInt(key, fallback) == 1;
}

int GetIndex(std::string_view key, std::size_t tableSize, int fallback) {
    const int index = Preferences::GetInt(key, fallback);
    // With five entries, a stored 7 or -1 gives the fallback. The fallback itself is not tested,
    // so it must lie within the table.
    return index >= 0 && index < static_cast<int>(tableSize) ? index : fallback;
}

}  // namespace

bool SoundEnabled() {
    return GetFlag(SoundEnabledPreferenceKey, true);
}

void SetSoundEnabled(bool value) {
    Preferences::SetInt(SoundEnabledPreferenceKey, value);
    Motor::Audio::SetMasterVolume(value ? 1.0f : 0.0f);
}

bool ReadRules() {
    return GetFlag(ReadRulesPreferenceKey, false);
}

void SetReadRules(bool value) {
    Preferences::SetInt(ReadRulesPreferenceKey, value);
}

bool GamePlayed() {
    return GetFlag(GamePlayedPreferenceKey, false);
}

void SetGamePlayed(bool value) {
    Preferences::SetInt(GamePlayedPreferenceKey, value);
}

int Difficulty() {
    return GetIndex(DifficultyPreferenceKey, Difficulties.size(), MediumDifficulty);
}

void SetDifficulty(int value) {
    Preferences::SetInt(DifficultyPreferenceKey, value);
}

int GamePointsIndex() {
    return GetIndex(GamePointsPreferenceKey, GamePointValues.size(), HundredPoints);
}

void SetGamePointsIndex(int value) {
    Preferences::SetInt(GamePointsPreferenceKey, value);
}

int GamePoints() {
    return GamePointValues[GamePointsIndex()];
}

void SetGamePoints(int value) {
    const auto found = std::ranges::find(GamePointValues, value);
    // 200 is stored as index 2, while 75 is not in the table and becomes index 0, which reads back
    // as 50.
    SetGamePointsIndex(found == GamePointValues.end() ? 0 : static_cast<int>(found - GamePointValues.begin()));
}

GameRules::PassingStyle Passing() {
    constexpr int Alternate = static_cast<int>(GameRules::PassingStyle::Alternate);
    // The stored number is the enum's own value. PassingStyles lends only its size as the bound;
    // its order is the slider's, so the result must not index it.
    return static_cast<GameRules::PassingStyle>(GetIndex(PassingPreferenceKey, PassingStyles.size(), Alternate));
}

void SetPassing(GameRules::PassingStyle value) {
    Preferences::SetInt(PassingPreferenceKey, static_cast<int>(value));
}

bool JackOfDiamonds() {
    return GetFlag(JackOfDiamondsPreferenceKey, false);
}

void SetJackOfDiamonds(bool value) {
    Preferences::SetInt(JackOfDiamondsPreferenceKey, value);
}

bool Animation() {
    return GetFlag(AnimationPreferenceKey, true);
}

void SetAnimation(bool value) {
    Preferences::SetInt(AnimationPreferenceKey, value);
}

GameRules Rules() {
    return {GamePoints(), Passing(), JackOfDiamonds()};
}

void SetRules(const GameRules& rules) {
    SetGamePoints(rules.GamePoints);
    SetPassing(rules.Passing);
    SetJackOfDiamonds(rules.JackOfDiamonds);
}

}  // namespace Settings
