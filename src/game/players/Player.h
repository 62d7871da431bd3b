#pragma once

#include "base/Ref.h"
#include "game/rules/CardList.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class HeartsGame;

/// One seat of a game: its cards, its scores and its way of choosing. A computer seat answers `Pass` and `Play` at
/// once by calling the game back.
class Player : public Base::Trackable {
public:
    static void Describe(Base::TypeBuilder<Player>& type);

    /// By avatar number. The avatar also gives an opponent its picture and its personality.
    static constexpr std::array<std::string_view, 10> Names{"Darcy",    "Genevieve", "Jasper", "Elouise",  "Mordecai",
                                                            "Vladimir", "Lihua",     "Gordon", "Drucilla", "Motley"};

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    int HandScore = 0;  ///< Once the hand is over, with the moon and the jack counted in.
    int TotalScore = 0;
    int TricksTaken = 0;
    int TotalTricksTaken = 0;
    int HandPointsGiven = 0;  ///< Played into tricks that others won.
    int TotalPointsGiven = 0;
    bool TookQueenOfSpades = false;  ///< This and the next three are about the current hand.
    bool GaveQueenOfSpades = false;
    bool ShotTheMoon = false;
    bool TookJackOfDiamonds = false;  ///< Only where the jack counts.
    int QueenOfSpadesTaken = 0;       ///< In how many hands of the game.
    int QueenOfSpadesGiven = 0;
    CardList Hand;  ///< In the order received.
    int Avatar = 0;
    std::string Name;

    std::string ToString() const { return Name; }
    virtual bool IsHuman() const { return false; }
    bool BelongsTo(const HeartsGame& game) const;

    // What the game calls, in the order of a hand.
    virtual void BeginHand();
    void Pass();
    void Play();
    /// The trick has been scored, but its leader is still the game's.
    virtual void FinishTrick() {}
    virtual void FinishHand();

    /// In hand order.
    CardList GetPlayableCards() const;

    /// One of `validCards`, or none for a seat that answers later. It may strike cards off the list while it decides.
    virtual std::optional<Card> GetPlayCard(CardList& validCards) = 0;

    /// Whether nobody else has taken a point in this hand.
    bool CanShootTheMoon() const;

protected:
    Player() = default;
    explicit Player(HeartsGame& game);
    Player(HeartsGame& game, int avatarMin, int avatarMax);

    /// Takes a number that the game has not given out yet: from `min` up to but not including `max`, or now and then
    /// the last of all.
    void SetRandomAvatar(int min, int max);

    /// Chooses three cards with `AddPassCard`, or none for a seat that answers later.
    virtual void GetPassCards() = 0;

    /// Moves the card from the hand to `passCards`, if it is held.
    void AddPassCard(Card card);
    void AddPassCard(Card::CardFace face, Card::CardSuit suit) { AddPassCard(Card(suit, face)); }
    bool PassIsComplete() const;

    // The table as a player sees it.
    const CardList& Trick() const;
    bool TrickHoldsPoints() const { return Trick().GetTotalValue() > 0; }
    bool IsLastToPlay() const;
    bool JackCounts() const;
    bool JackIsOnOffer() const { return JackCounts() && Trick().Contains(Card::JackOfDiamonds); }

    Base::Ref<HeartsGame> Game;
    CardList passCards;
};
