#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/table/input/TapCardInputHandler.h"

class CardLocation;
class CardView;

namespace Motor {
class Animator;
}

/// One of the three slots that hold a card chosen for passing. A tap on the card lets it go again.
class PassCardHolder final : public Motor::Component, public TapCardInputHandler::TapDelegate {
public:
    static void Describe(Base::TypeBuilder<PassCardHolder>& type);

    Motor::Ref<CardView> HeldCard;
    Motor::Ref<CardLocation> HeldLocation;  ///< A child, so that the card flies off with its holder.
    Base::Event<PassCardHolder&, CardView&> CardReleased;

    bool Empty() const { return !HeldCard; }
    void TakeCard(CardView& card);
    void ReleaseCard(bool fireEvent);

private:
    void Start() override;
    void CardTapped(CardView&) override { ReleaseCard(true); }

    Motor::Ref<Motor::Animator> animator;
};
