#pragma once

#include "ui/actions/ActionRunner.h"
#include "ui/actions/CompositeAction.h"
#include "ui/actions/DistortTimeAction.h"
#include "ui/actions/LazyAction.h"
#include "ui/actions/RepeatAction.h"
#include "ui/actions/RunnableAction.h"
#include "ui/actions/SequenceAction.h"
#include "ui/actions/WaitUntilConditionAction.h"

/// All that it takes to write a timeline. `+` is "then", `&` is "together with" and `*` repeats; a number stands for a
/// wait of that many seconds, and a callback for a step that calls it:
///
///     const auto flight = EaseOut(MoveTo(card, 0.4f, pile, Space::World) & ScaleTo(card, 0.4f, small));
///     runner.AddAction(0.2f + flight + [this] { CountTrick(); });
///
/// The tweens are in ui/tweens/Tweens.h. As with `And` and `Then`, an operand that is a group of the wanted kind is
/// extended in place.
namespace Zarel::Ui {

std::shared_ptr<CompositeAction> operator&(ActionPtr first, ActionPtr with);
std::shared_ptr<SequenceAction> operator+(ActionPtr first, ActionPtr next);
std::shared_ptr<SequenceAction> operator+(ActionPtr first, float seconds);
std::shared_ptr<SequenceAction> operator+(float seconds, ActionPtr next);
std::shared_ptr<SequenceAction> operator+(ActionPtr first, Base::Action callback);

/// A negative count, or the largest there is, means no end.
std::shared_ptr<RepeatAction> operator*(ActionPtr action, int count);

/// Gathers actions that run together. `gathered` stays empty until there is one, and is no group until there are two.
ActionPtr& operator&=(ActionPtr& gathered, ActionPtr with);

}  // namespace Zarel::Ui
