#pragma once

#include "game/table/input/CardLocationInputHandler.h"

/// Reports a card as soon as a finger comes down on it.
class TapCardInputHandler final : public CardLocationInputHandler {
public:
    static void Describe(Base::TypeBuilder<TapCardInputHandler>& type);

    class TapDelegate {
    public:
        virtual void CardTapped(CardView& card) = 0;

    protected:
        ~TapDelegate() = default;
    };

    Motor::Ref<TapDelegate> Delegate;

    void TouchBegan(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch, CardView& view) override;
};
