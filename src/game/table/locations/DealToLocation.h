#pragma once

#include "game/table/locations/SingleCardLocation.h"

namespace Motor {
class AudioClip;
}

/// Where a seat's cards gather during the deal. They fly there one after another, and land in a row.
class DealToLocation final : public SingleCardLocation {
public:
    static void Describe(Base::TypeBuilder<DealToLocation>& type);

    std::shared_ptr<Motor::AudioClip> DealSound;
    float WaitBetweenCards = 0.2f;
    Motor::Vector2 DealSize;  ///< From one end of the row to the other, in the world.

private:
    Zarel::Ui::ActionPtr EaseMoveActions(Zarel::Ui::DurationActionPtr moveActions) const override;
    Zarel::Ui::ActionPtr CreateActionForCard(const Slot& slot, const Placement& target) const override;
    Motor::Vector3 GetPositionForCard(const Slot& slot) const override;
};
