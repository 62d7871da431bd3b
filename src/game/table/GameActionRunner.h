#pragma once

#include "ui/actions/ActionRunner.h"

#include <span>

class AnimationSkipper;

/// The table's timeline. With animations off it completes each action at once and only waits out its time. While it has
/// work, a touch on the skipper fast-forwards it.
class GameActionRunner final : public Zarel::Ui::ActionRunner {
public:
    static void Describe(Base::TypeBuilder<GameActionRunner>& type);

    Motor::Ref<::AnimationSkipper> AnimationSkipper;

    bool Updating() const { return updating; }
    void SetUpdating(bool value);

    /// A break point at which skipping stops even with animations off.
    void AddBarrier();

    /// Queues an action that waits for something outside the table. With animations off it still runs as it stands:
    /// completing it at once would hold up the frame until that is done.
    void AddHold(Zarel::Ui::ActionPtr action);

    /// Drops those of these actions that are still queued. A touch then reaches the table at once if nothing is left.
    void Withdraw(std::span<const Zarel::Ui::ActionPtr> queued);

private:
    void Enqueue(Zarel::Ui::ActionPtr action, Zarel::Ui::Join join) override;
    void Update() override;
    bool HasWork() const { return Finishable && Count() > 0; }

    bool updating = false;
};
