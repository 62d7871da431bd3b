#pragma once

#include "game/table/locations/SingleCardLocation.h"

/// A seat's pile of tricks. It needs `Easing` off: its flight is a lazy action, which takes no time when eased.
class TakeTrickLocation final : public SingleCardLocation {
public:
    static void Describe(Base::TypeBuilder<TakeTrickLocation>& type);

    /// Turns a card about z. A card looks the same upside down, so it never has to turn by more than a right angle.
    class CardRotateAction final : public Zarel::Ui::DurationAction {
    public:
        CardRotateAction(Motor::Transform& cardTransform, float duration, float targetAngle);

        bool Update(float dt) override;
        void Finish() override;

    private:
        void Turn();

        Motor::Ref<Motor::Transform> cardTransform;
        float startRotation;
        float endRotation;
    };

private:
    Zarel::Ui::ActionPtr CreateTransformActionForCard(const Slot& slot, const Placement& target) const override;
};
