#pragma once

#include "game/table/locations/CardLocation.h"

/// Carries a dragged card, and never moves it. Its animation may have to wait its turn on the game's runner, and by
/// then the finger has taken the card further.
class FloatingCardLocation final : public CardLocation {
public:
    static void Describe(Base::TypeBuilder<FloatingCardLocation>& type);

private:
    Zarel::Ui::ActionPtr CreateTransformActionForCard(const Slot& slot, const Placement& target) const override;
};
