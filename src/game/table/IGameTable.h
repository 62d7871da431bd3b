#pragma once

class AvatarController;
class HeartsGame;

namespace Zarel::Ui {
class ActionRunner;
}

/// What the cards, the avatars and the scorecard need of the controller of their table. A component that implements it
/// lists it in its `Extends`, so that templates can refer to it.
class IGameTable {
public:
    virtual HeartsGame& CurrentGame() const = 0;

    /// The one timeline on which the rules take their steps, each after what is on screen has finished.
    virtual Zarel::Ui::ActionRunner& GameRunner() const = 0;

    virtual AvatarController& AvatarAt(int seat) const = 0;

protected:
    ~IGameTable() = default;
};
