#pragma once

#include "game/table/locations/SingleCardLocation.h"

/// Where a seat's card lies in the trick. It lands at a random tilt.
class PlayLocation final : public SingleCardLocation {
public:
    static void Describe(Base::TypeBuilder<PlayLocation>& type);

    bool flipCard = false;  ///< The card is under way before it begins to turn over and to grow.
    float ScaleAmount = 1;

private:
    Zarel::Ui::ActionPtr EaseMoveActions(Zarel::Ui::DurationActionPtr moveActions) const override;
    Zarel::Ui::ActionPtr CreateTransformActionForCard(const Slot& slot, const Placement& target) const override;
    Motor::Quaternion GetRotationForCard(const Slot& slot) const override;
    Motor::Vector3 GetScaleForCard(const Slot&) const override { return Motor::Vector3(ScaleAmount); }
};
