#pragma once

#include "base/Delegate.h"
#include "game/rules/CardList.h"
#include "game/rules/GameRules.h"
#include "game/rules/Seats.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Deck;
class HumanPlayer;
class Player;

namespace Zarel::Ui {
class ActionRunner;
}
namespace Zarel::Util {
class Notification;
}

/// One game of Hearts, from the first deal to the last score. It knows nothing of the screen: it posts what happens to
/// the default notification center, and only then queues its next step, which so runs after any animation that the
/// observers queued. Main thread only.
///
///     auto game = std::make_shared<HeartsGame>(runner, Settings::Rules());
///     game->BeginGame({std::make_shared<HumanPlayer>(*game), std::make_shared<EasyPlayer>(*game), ...});
class HeartsGame : public Base::Trackable {
public:
    static void Describe(Base::TypeBuilder<HeartsGame>& type);

    enum class Phase { Unstarted, Pass, Play, HandOver, GameOver };
    using Seating = std::array<std::shared_ptr<Player>, SeatCount>;

    static constexpr int HeartPoints = 1;
    static constexpr int QueenOfSpadesPoints = 13;
    static constexpr int JackOfDiamondsPoints = -10;
    static constexpr int PointsPerHand = Card::FacesPerSuit * HeartPoints + QueenOfSpadesPoints;
    static constexpr int CardsToPass = 3;
    static constexpr Card::CardFace HandStartFace = Card::Two;
    static constexpr Card::CardSuit HandStartSuit = Card::Club;
    static constexpr Card HandStartCard{HandStartSuit, HandStartFace};

    static constexpr std::string_view GameResumedNotification = "GameResumed";
    static constexpr std::string_view HandBeginNotification = "HandBegin";  ///< The cards have been dealt.
    static constexpr std::string_view PassBeginNotification = "PassBegin";
    static constexpr std::string_view PlayersPassedNotification = "PlayersPassed";    ///< The cards have changed hands.
    static constexpr std::string_view PlayBeginNotification = "PlayBegin";            ///< The leader is known.
    static constexpr std::string_view PlayerWillPlayNotification = "PlayerWillPlay";  ///< With the player.
    static constexpr std::string_view PlayerPlaysNotification = "PlayerPlays";        ///< With the player and the card.
    static constexpr std::string_view TrickEndNotification = "TrickEnd";              ///< With the winner.
    static constexpr std::string_view ShootTheMoonNotification = "ShootTheMoon";      ///< With the shooter.
    static constexpr std::string_view HandEndNotification = "HandEnd";                ///< Also at the end of the game.

    static constexpr std::string_view KeyPlayer = "player";
    static constexpr std::string_view KeyCard = "card";

    /// What a notification carries under those keys. They raise if it carries none.
    static Player& PlayerOf(const Zarel::Util::Notification& notification);
    static Card CardOf(const Zarel::Util::Notification& notification);

    HeartsGame(Base::Ref<Zarel::Ui::ActionRunner> actionQueue, GameRules rules);
    HeartsGame(const HeartsGame&) = delete;
    HeartsGame& operator=(const HeartsGame&) = delete;

    /// Tells this game from any other, across saves and resumes, so that what counts it can tell a hand played again
    /// after a crash from a new one. Empty in a game saved before games had one, until it is resumed.
    std::string Id;
    int Difficulty = 0;  ///< The setting that the game was started with.
    Seating Players;
    int TrickLeaderIndex = 0;
    int CurrentPlayerIndex = 0;
    Phase CurrentPhase = Phase::Unstarted;
    int TrickNumber = 0;  ///< From 0; -1 between the deal and the first trick.
    int HandNumber = 0;   ///< From 0.
    GameRules Rules;
    bool HeartsBroken = false;
    std::array<std::optional<CardList>, SeatCount> PassedCards;  ///< By giver; kept until the next pass begins.
    CardList CurrentTrick;  ///< The leader's card first. Outside play it still holds the last trick.
    std::vector<int> AvatarsUsed;
    int CardsPerHand = 0;
    std::vector<Player*> PlayerOrder;                ///< Lowest total first; seat order among equals.
    Base::Ref<Zarel::Ui::ActionRunner> ActionQueue;  ///< Not saved: whoever loads a game sets it again.

    void BeginGame(Seating players);
    /// Nothing follows the end of a hand until this is called.
    void BeginHand();
    void ResumeGame();

    /// A move against the rules, or out of turn, raises `InvalidOperationError`.
    void PlayerPasses(Player& player, CardList cards);
    void PlayerPlays(Player& player, Card card);

    /// Whether a player who holds `hand` may play the card now.
    bool CanPlayCard(const CardList& hand, Card card) const;

    /// The highest card of the suit led; none for an empty trick.
    std::optional<Card> GetTrickWinnerCard() const;
    /// The seat that played it. An empty trick raises.
    int GetTrickWinner() const;
    /// What that seat has played to the current trick, if it has.
    std::optional<Card> CardPlayedBy(int seat) const;

    Player& CurrentPlayer() const { return *Players[CurrentPlayerIndex]; }
    /// The first human at the table, or null.
    HumanPlayer* Human() const;
    /// -1 for a player who has no seat.
    int IndexOfPlayer(const Player& player) const;
    bool HandIsPassing() const { return Rules.IsPassing(HandNumber); }
    bool EveryoneHasPassed() const;

    /// Stacks the deck, so that the first hand drawn from it holds the cards with these indices.
    static void ForceHumanCards(Deck& deck, std::span<const int> cardIndices);

private:
    friend Base::Access;
    HeartsGame() = default;

    void Deal();
    void BeginPass();
    void AskForPasses();
    void PassCards();
    void BeginPlay();
    void BeginTrick();
    void BeginTurn();
    void CheckPlay(const Player& player, Card card) const;
    void FinishTrick();
    void ScoreTrick(int winnerSeat);
    void FinishHand();
    void ScoreMoonShot();
    void ScoreJackOfDiamonds();
    void RankPlayers();

    void ReportHumanHand() const;
    void Post(std::string_view name, Player* player = nullptr, std::optional<Card> card = {});
    void Queue(Base::Action step);
};
