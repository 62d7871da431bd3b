#include "game/table/GameActionRunner.h"

#include "base/Reflection.h"
#include "game/records/Settings.h"
#include "game/table/input/AnimationSkipper.h"
#include "ui/actions/Actions.h"
#include "ui/actions/PlaySoundAction.h"

namespace {

namespace Ui = Zarel::Ui;

Ui::ActionPtr CompleteThenWait(Ui::ActionPtr action) {
    return Ui::Lazy([action = std::move(action)] {
        // A sound that is finished without having been reached stays silent, and only movement is to be left out.
        if (std::dynamic_pointer_cast<Ui::PlaySoundAction>(action))
            action->Update(0);
        action->Finish();
        return Ui::Wait(action->Duration());
    });
}

}  // namespace

void GameActionRunner::Describe(Base::TypeBuilder<GameActionRunner>& type) {
    using Base::Audience;
    type.Extends<ActionRunner>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("AnimationSkipper", &GameActionRunner::AnimationSkipper);
    type.For(Audience::Console).Property("Updating", &GameActionRunner::Updating);
}

void GameActionRunner::SetUpdating(bool value) {
    if (std::exchange(updating, value) != value)
        AnimationSkipper->SetSkippingEnabled(value);
}

void GameActionRunner::AddBarrier() {
    ActionRunner::Enqueue(std::make_shared<BreakPointAction>(), Ui::Join::AfterLast);
}

void GameActionRunner::AddHold(Ui::ActionPtr action) {
    ActionRunner::Enqueue(std::move(action), Ui::Join::AfterLast);
}

void GameActionRunner::Withdraw(std::span<const Ui::ActionPtr> queued) {
    for (const auto& action : queued)
        RemoveAction(action);
    SetUpdating(HasWork());
}

void GameActionRunner::Enqueue(Ui::ActionPtr action, Ui::Join join) {
    if (Settings::Animation())
        ActionRunner::Enqueue(std::move(action), join);
    else
        ActionRunner::Enqueue(CompleteThenWait(std::move(action)), Ui::Join::AfterLast);
}

void GameActionRunner::Update() {
    ActionRunner::Update();
    SetUpdating(HasWork());
}
