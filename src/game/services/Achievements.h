/*
 * Defines the achievements as compile-time constants and declares the calls that report one or
 * show them. Each constant joins the identifier sent to the game services with the points and
 * texts used inside the game, and `All` holds copies of the constants for listing. A new constant
 * can be passed to `Unlock` right away, but is listed only once it has been added to `All` as
 * well.
 */
#pragma once

#include <array>
#include <string_view>

/// What a player can earn. Main thread only.
namespace Achievements {

// The texts are views and own nothing, so fill them from string literals or from storage that
// outlives the entry.
struct Achievement {
    std::string_view ID;  ///< As the game services know it.
    // Goes to the player's statistics alone: the game services are sent the identifier and full
    // progress, not this number.
    int Points;
    std::string_view Name;
    std::string_view Description;
};

// clang-format off
inline constexpr Achievement BreakHearts{"achievement_heartbreaker", 5,
    "First Crack", "Be the one who breaks hearts."};
inline constexpr Achievement WinGame{"achievement_chicken_dinner", 15,
    "Top of the Table", "Win a game."};
inline constexpr Achievement Win5Games{"achievement_chicken_feast", 45,
    "High Five", "Win five games in a row."};
inline constexpr Achievement Lose5Games{"achievement_loser", 5,
    "Good Sport", "Lose five games in a row."};
inline constexpr Achievement NoHandPoints{"achievement_lucky", 10,
    "Clean Hands", "Finish a hand with a score of zero."};
inline constexpr Achievement NoHandTricks{"achievement_avoidance_maneuver", 20,
    "Duck and Cover", "Finish a hand without taking a trick."};
inline constexpr Achievement NoGamePoints{"achievement_hearts_shark", 75,
    "Spotless", "Finish a game with a total of zero."};
inline constexpr Achievement NoGameTricks{"achievement_magician_hater", 100,
    "Never There", "Finish a whole game without taking a trick."};
inline constexpr Achievement ShootTheMoon{"achievement_moonshine", 30,
    "Over the Moon", "Take every heart and the queen of spades in one hand."};
// Such a hand meets `ShootTheMoon` too, since thirteen tricks include every heart and the queen of
// spades. `Unlock` handles one entry at a time, so each needs its own call.
inline constexpr Achievement ShootTheSun{"achievement_sunshine", 50,
    "Total Eclipse", "Take all thirteen tricks of a hand."};
inline constexpr Achievement EarlyBird{"achievement_early_bird", 5,
    "No Time to Lose", "Break hearts in the first or second trick."};
inline constexpr Achievement PlayerHater{"achievement_player_hater", 20,
    "Nothing Personal", "Give all your point cards in a hand to one opponent."};
inline constexpr Achievement RoyalFlush{"achievement_royal_flush", 25,
    "Full Court", "Start play holding ten to ace of one suit."};
inline constexpr Achievement LowRider{"achievement_lowrider", 10,
    "Common Folk", "Start play with no card above a ten."};
// That leaves three, five, seven, nine, jack, queen, king and ace.
inline constexpr Achievement PlayOdds{"achievement_playing_the_odds", 50,
    "Odd Company", "Start play with no two, four, six, eight or ten."};
inline constexpr Achievement OnARoll{"achievement_on_a_roll", 25,
    "Travelling Light", "Start three hands in a row without a point card."};
inline constexpr Achievement SeeingRed{"achievement_seeing_red", 50,
    "Scarlet Fever", "Start play with only hearts and diamonds."};
inline constexpr Achievement Endurance{"achievement_endurance_test", 60,
    "The Long Haul", "Win a game played to 500 points."};
// clang-format on

/// In the order they are listed on screen: tricks, hands, deals, games.
inline constexpr std::array All{BreakHearts, EarlyBird,  NoHandPoints, NoHandTricks, PlayerHater,  ShootTheMoon,
                                ShootTheSun, LowRider,   RoyalFlush,   OnARoll,      PlayOdds,     SeeingRed,
                                WinGame,     Lose5Games, Win5Games,    Endurance,    NoGamePoints, NoGameTricks};

/// Reports it to the game services and adds its points to the statistics, also if it was unlocked before.
void Unlock(const Achievement& achievement);
// Leaves the display to the platform's client, which is not handed `All`.
void Show();

}  // namespace Achievements
