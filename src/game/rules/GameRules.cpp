/*
 * Works out what the chosen rules mean for a given hand or card: where the pass goes and what a
 * card scores. The direction comes first, and its enum value then picks the number of seats from
 * `PassDirectionOffsets`, so the two must stay in the same order.
 */
#include "game/rules/GameRules.h"

#include "base/Reflection.h"
#include "game/rules/HeartsGame.h"

#include <array>

namespace {

/// How many seats along the cards go, for each direction.
constexpr std::array PassDirectionOffsets{1, 3, 2, 0};

}  // namespace

void GameRules::Describe(Base::TypeBuilder<GameRules>& type) {
    using Base::Audience;
    type.Constructible(Audience::Archives)
        .For(Audience::Archives)
        .Field("GamePoints", &GameRules::GamePoints)
        .Field("Passing", &GameRules::Passing)
        .Field("JackOfDiamonds", &GameRules::JackOfDiamonds);
}

GameRules::PassingStyle GameRules::GetPassDirection(int handNumber) const {
    if (Passing != PassingStyle::Alternate)
        return Passing;
    // Hands 0 to 3 pass left, right, across and not at all; hand 4 starts over with left. The hand
    // number must not be negative.
    return static_cast<PassingStyle>(handNumber % std::ssize(PassDirectionOffsets));
}

// Seats are counted round the table: a pass to the right from seat 2 goes three along, to seat 1.
int GameRules::GetPlayerToPassTo(int handNumber, int player) const {
    return SeatAfter(player, PassDirectionOffsets.at(static_cast<std::size_t>(GetPassDirection(handNumber))));
}

int GameRules::GetFinalValue(Card card) const {
    // The jack is worth 0 by itself, so without the rule it falls through to the card's own value.
    return JackOfDiamonds && card == Card::JackOfDiamonds ? HeartsGame::JackOfDiamondsPoints : card.Value();
}

std::string_view PassingStyleExtensions::GetDirectionArrowString(GameRules::PassingStyle style) {
    switch (style) {
    case GameRules::PassingStyle::Left: return "←";
    case GameRules::PassingStyle::Right: return "→";
    case GameRules::PassingStyle::Across: return "↑";
    default: return "?";
    }
}

std::string_view PassingStyleExtensions::GetDirectionString(GameRules::PassingStyle style) {
    switch (style) {
    case GameRules::PassingStyle::Left: return "left";
    case GameRules::PassingStyle::Right: return "right";
    case GameRules::PassingStyle::Across: return "across";
    default: return "?";
    }
}
