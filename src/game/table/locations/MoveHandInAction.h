#pragma once

#include "game/table/locations/PlayerHandLocation.h"
#include "ui/tweens/Tween.h"

/// Slides a hand in from `distance` beyond its edge of the table, while its box grows by `widenAmount` along its run.
/// It ends at the place and the size that the hand has when the action is made.
class MoveHandInAction final : public Zarel::Ui::Tween<PlayerHandLocation> {
public:
    MoveHandInAction(float duration, PlayerHandLocation& hand, float distance, float widenAmount);

private:
    void ApplyTo(PlayerHandLocation& hand, Values values) override;
};
