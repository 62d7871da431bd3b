#pragma once

#include "game/players/Player.h"

#include <vector>

/// The middle opponent. It remembers the cards played in a hand, and who failed to follow which suit, and draws nothing
/// at random. In its counts a card in its own hand is still unseen.
class MediumPlayer : public Player {
public:
    static void Describe(Base::TypeBuilder<MediumPlayer>& type);

    /// That a seat has run out of a suit.
    struct PlayerSuit {
        static void Describe(Base::TypeBuilder<PlayerSuit>& type);
        bool operator==(const PlayerSuit&) const = default;

        int index = 0;
        Card::CardSuit suit = Card::Club;
    };

    explicit MediumPlayer(HeartsGame& game);

    void BeginHand() override;
    void FinishTrick() override;
    std::optional<Card> GetPlayCard(CardList& validCards) override;

protected:
    /// One list for each suit, from its lowest card up.
    using Suits = std::vector<CardList>;

    MediumPlayer() = default;
    /// Without a personality.
    MediumPlayer(HeartsGame& game, int avatarMin, int avatarMax) : Player(game, avatarMin, avatarMax) {}

    void GetPassCards() override;

    // The decisions, each among two or more cards. `highCard` is the card that is winning the trick.
    virtual Card ChooseLeadCard(CardList& validCards) const;
    virtual Card AvoidTrick(Card highCard, CardList& validCards) const;
    virtual Card TakeTrick(Card highCard, CardList& validCards) const;
    /// For when it cannot follow suit.
    virtual Card DumpCards(Card highCard, CardList& validCards) const;
    /// Whether somebody still to play may well throw points on the trick.
    virtual bool IsDangerousTrick(Card highCard) const;

    // What it knows.
    bool IsPlayerOutSuit(int player, Card::CardSuit suit) const;
    int PlayersOutOfSuit(Card::CardSuit suit) const;
    bool QueenOfSpadesUnseen() const;
    int UnseenCountAbove(Card card) const;
    int UnseenCountBelow(Card card) const;
    int UnseenCountInSuit(Card::CardSuit suit) const;
    /// Whether every higher card of its suit has gone.
    bool IsBoss(Card card) const { return UnseenCountAbove(card) == 0; }
    bool IsScoringSuit(Card::CardSuit suit) const;
    /// Whether it holds the queen of spades, or a spade that could catch her.
    bool SpadesIffy() const;

    // Steps that the hard opponent takes too.
    static Suits LongestSuitsFirst(const CardList& cards);
    bool CanCashTheJack(const CardList& validCards) const;
    /// Whether everybody can be expected to follow the suit, and without points.
    bool IsSafeToWin(Card::CardSuit suit) const;
    bool IsSuitToAvoidLeading(const CardList& suit) const;
    /// Of the lowest cards of the suits that it cares to lead, the one that the most cards can still beat.
    std::optional<Card> LikeliestLoser(const Suits& suits) const;
    std::optional<Card> HighSpadeToDump(const CardList& validCards) const;
    /// Leaves out the jack of diamonds where it is worth keeping.
    CardList SparingTheJack(const CardList& cards) const;

    CardList seenCards;
    std::vector<PlayerSuit> playerOutSuits;

private:
    friend Base::Access;

    void RecordSeenCards();

    static CardList DullCards(const CardList& cards);
    void PassInOrder(const CardList& cards);
    void PassCardsFromList(const CardList& cards);
    void PassHighSpades();
    void PassShortMinorSuits();

    Card LeadToLose(const Suits& suits, const CardList& validCards) const;
    Card ChooseMidCard(CardList& validCards) const;
    Card ChooseFinalCard(CardList& validCards) const;
    bool JackWouldWin(Card highCard, const CardList& validCards) const;
    bool AnyoneToPlay(std::predicate<int> auto matches) const;

    bool forgetsAboutQOS = false;
    bool playsDangerously = false;
};
