/*
 * Runs a game as a chain of steps: deal, pass, play by tricks, score. Steps that wait for a player
 * or for the screen go through the action queue; the rest call each other directly. A queued
 * player answers through `PlayerPasses` or `PlayerPlays`, which check the move, change the state
 * and start whatever comes next. `CurrentPhase` tells which moves are allowed and where
 * `ResumeGame` picks up a loaded game. After the last trick the scores are adjusted, totalled,
 * ranked and recorded, and the chain stops until `BeginHand` is called.
 */
#include "game/rules/HeartsGame.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/crypto/SecureRandom.h"
#include "engine/core/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/HumanPlayer.h"
#include "game/rules/Deck.h"
#include "game/rules/GameRecorder.h"
#include "ui/actions/ActionRunner.h"

#include <algorithm>

using Zarel::Util::Notification;

namespace {

// The complaint follows the name directly, so it has to start with a blank.
[[noreturn]] void Refuse(const Player& player, const std::string& complaint) {
    throw Base::InvalidOperationError(player.Name + complaint);
}

/// Null if there is none.
Player* FirstPlayer(const HeartsGame::Seating& players, auto matches) {
    // Skips empty seats, so it also works before anyone has sat down. `std::invoke` lets callers
    // pass a lambda, a member function or a plain bool member.
    for (const auto& player : players)
        if (player && std::invoke(matches, *player))
            return player.get();
    return nullptr;
}

// A notification without any user info and one that lacks just this key raise the same error.
const Base::Variant& Carried(const Notification& notification, std::string_view key) {
    if (const Base::Variant* value = notification.UserInfo ? notification.UserInfo->Find(key) : nullptr)
        return *value;
    throw Base::ArgumentError(notification.Name + " carries no " + std::string(key));
}

}  // namespace

void HeartsGame::Describe(Base::TypeBuilder<HeartsGame>& type) {
    using Base::Audience;
    // `ActionQueue` is left out, so it has to be set on a loaded game before `ResumeGame`, which
    // queues the next step.
    type.Constructible(Audience::Archives)
        .For(Audience::Archives)
        .Field("Difficulty", &HeartsGame::Difficulty)
        .Field("Players", &HeartsGame::Players)
        .Field("TrickLeaderIndex", &HeartsGame::TrickLeaderIndex)
        .Field("CurrentPlayerIndex", &HeartsGame::CurrentPlayerIndex)
        .Field("CurrentPhase", &HeartsGame::CurrentPhase)
        .Field("TrickNumber", &HeartsGame::TrickNumber)
        .Field("HandNumber", &HeartsGame::HandNumber)
        .Field("Rules", &HeartsGame::Rules)
        .Field("HeartsBroken", &HeartsGame::HeartsBroken)
        .Field("PassedCards", &HeartsGame::PassedCards)
        .Field("CurrentTrick", &HeartsGame::CurrentTrick)
        .Field("AvatarsUsed", &HeartsGame::AvatarsUsed)
        .Field("CardsPerHand", &HeartsGame::CardsPerHand)
        .Field("PlayerOrder", &HeartsGame::PlayerOrder)
        .Field("Id", &HeartsGame::Id);
}

Player& HeartsGame::PlayerOf(const Notification& notification) {
    return *Carried(notification, KeyPlayer).To<Base::Ref<Player>>();
}

Card HeartsGame::CardOf(const Notification& notification) {
    return Carried(notification, KeyCard).To<Card>();
}

HeartsGame::HeartsGame(Base::Ref<Zarel::Ui::ActionRunner> actionQueue, GameRules rules)
    : Id(Base::NewGuid()), Rules(rules), ActionQueue(std::move(actionQueue)) {}

void HeartsGame::BeginGame(Seating players) {
    Players = std::move(players);
    // Fills `PlayerOrder` before the first notification goes out, so that observers find a ranking
    // from the start.
    RankPlayers();
    PassedCards = {};
    CurrentTrick.Clear();
    // `BeginHand` counts up first, which makes the first hand number 0.
    HandNumber = -1;
    GameRecorder::Instance().StartGame();
    BeginHand();
}

void HeartsGame::BeginHand() {
    HeartsBroken = false;
    TrickNumber = -1;
    ++HandNumber;
    Deal();
    Post(HandBeginNotification);
    if (HandIsPassing()) {
        BeginPass();
    } else {
        // Without a pass the dealt hand is already the one to be played. Otherwise `PassCards`
        // reports it, once the cards have changed hands.
        ReportHumanHand();
        BeginPlay();
    }
}

void HeartsGame::ResumeGame() {
    // From its next save on, a game from an older version is told apart like any other.
    if (Id.empty())
        Id = Base::NewGuid();
    Post(GameResumedNotification);
    switch (CurrentPhase) {
    // If everyone has passed, the cards were exchanged in the same call that took the last pass,
    // so only the start of play is left. Otherwise just the players who still owe a pass are
    // asked.
    case Phase::Pass: return EveryoneHasPassed() ? Queue({this, &HeartsGame::BeginPlay}) : AskForPasses();
    case Phase::Play: return Queue({&CurrentPlayer(), &Player::Play});
    case Phase::HandOver: return Queue({this, &HeartsGame::BeginHand});
    case Phase::Unstarted: return Motor::Log::Error("Game resumed during an invalid phase: Unstarted");
    case Phase::GameOver: return Motor::Log::Error("Game resumed during an invalid phase: GameOver");
    }
}

void HeartsGame::Deal() {
    Deck deck;
    // Must be read before the first draw shrinks the deck: 52 / 4 = 13. `PlayerPasses` later
    // checks hands against it.
    CardsPerHand = deck.Count() / SeatCount;
    for (const auto& player : Players) {
        player->Hand = deck.Draw(CardsPerHand);
        player->BeginHand();
        Motor::Log::Info(player->Name + " dealt " + player->Hand.ToString());
    }
}

// Swaps the wanted cards to the end of the pile, which is drawn first: with a full deck, the first
// goes to position 51, the second to 50. The indices must differ, or a repeated one would move a
// card that is already placed. `Deal` serves seat 0 first, so that seat gets them.
void HeartsGame::ForceHumanCards(Deck& deck, std::span<const int> cardIndices) {
    int position = deck.Count();
    for (const int index : cardIndices)
        deck.Swap(deck.IndexOf(Card(index)), --position);
}

void HeartsGame::BeginPass() {
    CurrentPhase = Phase::Pass;
    PassedCards = {};
    Post(PassBeginNotification);
    AskForPasses();
}

void HeartsGame::AskForPasses() {
    for (int seat = 0; seat < SeatCount; ++seat)
        if (!PassedCards[seat])
            Queue({Players[seat].get(), &Player::Pass});
}

bool HeartsGame::EveryoneHasPassed() const {
    return std::ranges::all_of(PassedCards, [](const auto& cards) { return cards.has_value(); });
}

// Records one player's pass and takes the cards from his hand. They reach their receivers only
// when the last pass is in, so nobody sees what he is given before he has chosen.
void HeartsGame::PlayerPasses(Player& player, CardList cards) {
    if (CurrentPhase != Phase::Pass)
        Refuse(player, " tried to pass when it wasn't the pass phase.");
    const int seat = IndexOfPlayer(player);
    if (seat < 0)
        Refuse(player, " tried to pass without a seat in the game.");
    std::optional<CardList>& passed = PassedCards[seat];
    if (passed)
        Refuse(player, " tried to pass " + cards.ToString() + " when he already passed " + passed->ToString());
    if (cards.Count() != CardsToPass)
        Refuse(player, " tried to pass the wrong amount of cards " + cards.ToString());

    passed = std::move(cards);
    for (const Card card : *passed)
        player.Hand.Remove(card);
    // `Remove` ignores a card that isn't there, so this count is what catches a pass of cards not
    // held or named twice: 13 - 3 must leave 10, and one such card leaves 11.
    if (player.Hand.Count() != CardsPerHand - CardsToPass)
        Refuse(player, " did not have the correct number of cards in his hand " + player.Hand.ToString() +
                           " after passing " + passed->ToString());
    Motor::Log::Info(player.Name + " passed " + passed->ToString());

    if (EveryoneHasPassed()) {
        PassCards();
        Post(PlayersPassedNotification);
        Queue({this, &HeartsGame::BeginPlay});
    }
}

// Every seat must have passed, since each entry of `PassedCards` is read unchecked. The entries
// are copied, not moved, because they are kept until the next pass.
void HeartsGame::PassCards() {
    for (int seat = 0; seat < SeatCount; ++seat)
        Players[Rules.GetPlayerToPassTo(HandNumber, seat)]->Hand.AddRange(*PassedCards[seat]);
    ReportHumanHand();
}

void HeartsGame::BeginPlay() {
    CurrentPhase = Phase::Play;
    // Looked up only now, because the pass may have moved the two of clubs to another seat.
    for (int seat = 0; seat < SeatCount; ++seat)
        if (Players[seat]->Hand.Contains(HandStartCard))
            TrickLeaderIndex = seat;
    Post(PlayBeginNotification);
    BeginTrick();
}

void HeartsGame::BeginTrick() {
    // `BeginHand` left -1 here, so the first trick becomes 0, the number on which `CanPlayCard`
    // bases its opening rules.
    ++TrickNumber;
    CurrentTrick.Clear();
    CurrentPlayerIndex = TrickLeaderIndex;
    BeginTurn();
}

void HeartsGame::BeginTurn() {
    Post(PlayerWillPlayNotification, &CurrentPlayer());
    Queue({&CurrentPlayer(), &Player::Play});
}

// Carries out one turn. All checks come before the first change, so a refused card leaves the game
// untouched and the same player still to move.
void HeartsGame::PlayerPlays(Player& player, Card card) {
    CheckPlay(player, card);
    Motor::Log::Info(player.Name + " played " + card.ToString());
    CurrentTrick.Add(card);
    player.Hand.Remove(card);
    // Posted before hearts are marked as broken and before the turn moves on, so observers still
    // see both as they were when the card was chosen.
    Post(PlayerPlaysNotification, &player, card);

    if (card.Suit == Card::Heart && !HeartsBroken) {
        HeartsBroken = true;
        if (player.IsHuman())
            GameRecorder::Instance().HumanBrokeHearts(*this);
    }

    // With leader 2 the turn goes 2, 3, 0, 1; coming back to 2 means that all four have played.
    CurrentPlayerIndex = SeatAfter(CurrentPlayerIndex);
    if (CurrentPlayerIndex == TrickLeaderIndex)
        FinishTrick();
    else
        BeginTurn();
}

// The order matters: `CanPlayCard` takes it for granted that the card is in the hand, so that is
// settled first.
void HeartsGame::CheckPlay(const Player& player, Card card) const {
    if (CurrentPhase != Phase::Play)
        Refuse(player, " tried to play when it wasn't the play phase.");
    if (&player != &CurrentPlayer())
        Refuse(player, " tried to play when it wasn't his turn.");
    if (!player.Hand.Contains(card))
        Refuse(player, " tried to play " + card.ToString() + " which wasn't in his hand " + player.Hand.ToString());
    if (!CanPlayCard(player.Hand, card))
        Refuse(player,
               " tried to play " + card.ToString() + " which cannot be played in the trick " + CurrentTrick.ToString());
}

bool HeartsGame::CanPlayCard(const CardList& hand, Card card) const {
    if (CurrentTrick.Empty()) {
        if (TrickNumber == 0)
            return card == HandStartCard;
        // Hearts may not be led until one has been played, unless the hand holds nothing else.
        return card.Suit != Card::Heart || HeartsBroken || std::ranges::all_of(hand, Card::HeartSelector);
    }

    const Card::CardSuit led = CurrentTrick.First().Suit;
    if (hand.HasSuit(led))
        return card.Suit == led;
    const auto scores = [](Card held) { return held.Value() > 0; };
    // Reached only by a hand without the suit led. In the first trick it may not throw hearts or
    // the queen of spades while it holds anything else. The jack of diamonds is worth 0 here, so
    // it may go.
    return TrickNumber > 0 || !scores(card) || std::ranges::all_of(hand, scores);
}

std::optional<Card> HeartsGame::GetTrickWinnerCard() const {
    if (CurrentTrick.Empty())
        return std::nullopt;
    // `HighCard` looks at faces alone, so other suits must be dropped first: of 5♦ K♣ 9♦ 2♥ the 9♦
    // wins, not the king.
    return CurrentTrick.OfSuit(CurrentTrick.First().Suit).HighCard();
}

int HeartsGame::GetTrickWinner() const {
    const std::optional<Card> winning = GetTrickWinnerCard();
    if (!winning)
        throw Base::InvalidOperationError("An empty trick has no winner.");
    // Cards lie in playing order, so the position counts seats from the leader: with leader 3, the
    // card at position 2 came from seat 1.
    return SeatAfter(TrickLeaderIndex, CurrentTrick.IndexOf(*winning));
}

std::optional<Card> HeartsGame::CardPlayedBy(int seat) const {
    // Adding `SeatCount` keeps the remainder from going negative: for seat 1 and leader 3, (1 - 3
    // + 4) % 4 = 2, the third card of the trick.
    const int position = (seat - TrickLeaderIndex + SeatCount) % SeatCount;
    return position < CurrentTrick.Count() ? std::optional(CurrentTrick[position]) : std::nullopt;
}

// Closes a full trick. Scoring and the players' own `FinishTrick` rely on `CardPlayedBy`'s view of
// the seats, so both come before the lead changes.
void HeartsGame::FinishTrick() {
    const int winnerSeat = GetTrickWinner();
    ScoreTrick(winnerSeat);
    for (const auto& player : Players)
        player->FinishTrick();
    // Only now: the players read the trick by its old leader.
    TrickLeaderIndex = winnerSeat;
    Post(TrickEndNotification, Players[winnerSeat].get());

    // Everyone has played equally many cards by now, so one empty hand means that all are empty.
    if (CurrentPlayer().Hand.Empty())
        Queue({this, &HeartsGame::FinishHand});
    else
        BeginTrick();
}

// Credits the winner with what he took and the other three with what they gave him. With 5♠ led
// from seat 0, then K♠, Q♠ and 2♥, seat 1 gains 14 points, while seat 2 has given 13 and seat 3
// has given 1. The jack's bonus waits until the end of the hand.
void HeartsGame::ScoreTrick(int winnerSeat) {
    Player& winner = *Players[winnerSeat];
    ++winner.TricksTaken;
    ++winner.TotalTricksTaken;
    winner.HandScore += CurrentTrick.GetTotalValue();
    // Or-ed in, so that later tricks don't wipe out what an earlier one set.
    winner.TookQueenOfSpades |= CurrentTrick.Contains(Card::QueenOfSpades);
    winner.TookJackOfDiamonds |= Rules.JackOfDiamonds && CurrentTrick.Contains(Card::JackOfDiamonds);

    // Starts at 1 to leave out the winner, who gives himself nothing. The trick is full, so each
    // of the others has a card to read.
    for (int turns = 1; turns < SeatCount; ++turns) {
        const int seat = SeatAfter(winnerSeat, turns);
        const Card given = *CardPlayedBy(seat);
        Players[seat]->HandPointsGiven += given.Value();
        Players[seat]->GaveQueenOfSpades |= given == Card::QueenOfSpades;
    }
}

void HeartsGame::FinishHand() {
    CurrentPhase = Phase::HandOver;
    // The moon comes first: it is recognised by a score of exactly 26, which the jack's bonus
    // would turn into 16.
    ScoreMoonShot();
    ScoreJackOfDiamonds();
    for (const auto& player : Players) {
        player->FinishHand();
        // One total at the limit ends the game, but the loop goes on, since every player has to
        // finish the hand.
        if (player->TotalScore >= Rules.GamePoints)
            CurrentPhase = Phase::GameOver;
    }
    // Ranked after the totals and before the recorder is told, because it counts on a final order.
    RankPlayers();

    GameRecorder::Instance().FinishHand(*this);
    if (CurrentPhase == Phase::GameOver)
        GameRecorder::Instance().FinishGame(*this);
    Post(HandEndNotification);
}

void HeartsGame::ScoreMoonShot() {
    // The points of a hand add up to 26, so at most one player can have them all.
    Player* shooter = FirstPlayer(Players, [](const Player& player) { return player.HandScore == PointsPerHand; });
    if (!shooter)
        return;
    Motor::Log::Info(shooter->Name + " shot the moon.");
    shooter->ShotTheMoon = true;
    // Turns the scores round: the shooter goes from 26 to 0, the others from 0 to 26.
    for (const auto& player : Players)
        player->HandScore = PointsPerHand - player->HandScore;
    Post(ShootTheMoonNotification, shooter);
}

void HeartsGame::ScoreJackOfDiamonds() {
    // The bonus never takes a total below zero.
    if (Player* taker = FirstPlayer(Players, &Player::TookJackOfDiamonds))
        taker->HandScore = std::max(-taker->TotalScore, taker->HandScore + JackOfDiamondsPoints);
}

// Stores bare pointers to players that `Players` owns, so it has to run again whenever the seating
// changes.
void HeartsGame::RankPlayers() {
    PlayerOrder.clear();
    for (const auto& player : Players)
        PlayerOrder.push_back(player.get());
    std::ranges::stable_sort(PlayerOrder, {}, &Player::TotalScore);
}

HumanPlayer* HeartsGame::Human() const {
    // Null as well when the player found calls himself human but isn't a `HumanPlayer`.
    return dynamic_cast<HumanPlayer*>(FirstPlayer(Players, &Player::IsHuman));
}

// Goes by identity, not by name or cards: only the very object that sits in the seat counts.
int HeartsGame::IndexOfPlayer(const Player& player) const {
    for (int seat = 0; seat < SeatCount; ++seat)
        if (Players[seat].get() == &player)
            return seat;
    return -1;
}

// Called once the hand is final, and not again by `ResumeGame`. A table without a human reports
// nothing.
void HeartsGame::ReportHumanHand() const {
    if (const HumanPlayer* human = Human())
        GameRecorder::Instance().HumanDealt(*this, human->Hand);
}

void HeartsGame::Post(std::string_view name, Player* player, std::optional<Card> card) {
    // Without a player there is no user info at all, and a card given alone is dropped. `PlayerOf`
    // and `CardOf` raise on such a notification.
    const Base::DictionaryPtr userInfo = player ? std::make_shared<Base::Dictionary>() : nullptr;
    if (player)
        userInfo->Set(std::string(KeyPlayer), Base::ToVariant(player));
    if (player && card)
        userInfo->Set(std::string(KeyCard), Base::ToVariant(*card));
    Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(name, this, userInfo);
}

void HeartsGame::Queue(Base::Action step) {
    ActionQueue->AddAction(std::move(step));
}
