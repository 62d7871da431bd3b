#pragma once

#include "game/table/locations/CardLocation.h"

/// Stacks its cards on its own spot, turned as it is. For cards to lie face down, turn it half round about y as well as
/// clearing `FrontFacing`.
class SingleCardLocation : public CardLocation {
public:
    static void Describe(Base::TypeBuilder<SingleCardLocation>& type);

    bool FrontFacing = true;
    bool Easing = true;

protected:
    Zarel::Ui::ActionPtr EaseMoveActions(Zarel::Ui::DurationActionPtr moveActions) const override;
    Motor::Vector3 GetPositionForCard(const Slot& slot) const override;
    Motor::Quaternion GetRotationForCard(const Slot& slot) const override;
    Motor::Vector3 GetScaleForCard(const Slot&) const override { return Motor::Vector3(1); }
    bool GetFrontFacing(const Slot&) const override { return FrontFacing; }
};
