#pragma once

#include "game/table/locations/CardLocation.h"

namespace Zarel::Ui {
class SizeBehavior;
}

/// A player's hand, spread along the `SizeBehavior` on its object. That box is not turned: at the left and the right it
/// is taller than wide. Its size counts in world units, and its depth is the height of the arc.
class PlayerHandLocation : public CardLocation {
public:
    static void Describe(Base::TypeBuilder<PlayerHandLocation>& type);

    /// In the order of the seats.
    enum class HandSide { Bottom, Left, Top, Right };

    static constexpr float AnimationTime = 0.5f;
    static constexpr float MaxXDistance = 1.5f;  ///< The widest gap between neighbours, times the hand's world scale.
    static constexpr float AngleRange = 15;      ///< Degrees from the tilt of a fan's first card to that of its last.

    PlayerHandLocation() { DefaultAnimationTime = AnimationTime; }

    bool FaceDown = false;
    HandSide Side = HandSide::Bottom;
    bool FanCardsIntoArc = false;
    bool SortCards = false;

    void MoveCardsIntoPlace() override;

protected:
    void Start() override;
    virtual void Sort();

    /// The cards and their order are those that the hand has when the action is reached.
    Zarel::Ui::ActionPtr AnimateCardsIntoPlaceImmediate() override;

    Motor::Vector3 GetPositionForCard(const Slot& slot) const override;
    Motor::Quaternion GetRotationForCard(const Slot& slot) const override;
    Motor::Vector3 GetScaleForCard(const Slot&) const override { return Motor::Vector3(1); }
    bool GetFrontFacing(const Slot&) const override { return !FaceDown; }

private:
    int GapCount() const;
    float FractionAlong(const Slot& slot) const;

    Motor::Ref<Zarel::Ui::SizeBehavior> myBox;
    float cardWidth = 0;
};

void Describe(Base::TypeBuilder<PlayerHandLocation::HandSide>& type);
