#pragma once

#include "base/reflection/Forward.h"
#include "game/rules/Card.h"

#include <string_view>

/// What varies from one game to the next. Hands are numbered from 0.
struct GameRules {
    static void Describe(Base::TypeBuilder<GameRules>& type);

    /// `Alternate` takes the other four in turn.
    enum class PassingStyle { Left, Right, Across, None, Alternate };

    int GamePoints = 100;  ///< The game ends with the hand in which a total reaches this.
    PassingStyle Passing = PassingStyle::Alternate;
    bool JackOfDiamonds = false;  ///< Whether the jack takes ten points off its taker's score.

    /// Never `Alternate`.
    PassingStyle GetPassDirection(int handNumber) const;
    bool IsPassing(int handNumber) const { return GetPassDirection(handNumber) != PassingStyle::None; }
    /// The receiver's seat; without a pass, the player's own.
    int GetPlayerToPassTo(int handNumber, int player) const;

    /// What taking the card adds to a score under these rules.
    int GetFinalValue(Card card) const;

    bool operator==(const GameRules&) const = default;
};

/// Both give "?" for a style that is no direction.
inline namespace PassingStyleExtensions {
std::string_view GetDirectionArrowString(GameRules::PassingStyle style);
std::string_view GetDirectionString(GameRules::PassingStyle style);
}  // namespace PassingStyleExtensions
