#pragma once

#include "game/menus/MenuController.h"
#include "game/rules/Seats.h"
#include "game/table/IGameTable.h"
#include "ui/actions/IAction.h"

#include <array>
#include <memory>
#include <vector>

class AvatarController;
class AvatarCreator;
class GameAdController;
class HeartsGame;
class HumanPlayer;
class Player;

namespace Motor {
class Template;
}

/// The card table's screen, at the root of the template "table/Table". When it is created it resumes the saved game or
/// deals a new one, and from then on keeps the saved game up to date. The rules and all the controllers of the table
/// share the action runner on its object, so the game moves on only once what is on screen has finished.
///
/// It draws in the sorting layers "Cards" and "GameUI", on the object layers 0, 9 and 11.
///
/// The pause screen is no part of the table: `GotoMenu` makes a copy of `PauseScreen`, the template "menus/Pause", as
/// the table's sibling and with the table as its `PreviousMenu`. The table never leaves while a hand waits to be
/// scored, so the phase that the pause screen finds at its start is the one to show.
class GameController final : public MenuController, public IGameTable {
public:
    static void Describe(Base::TypeBuilder<GameController>& type);

    std::shared_ptr<Motor::Template> PauseScreen;
    Motor::Ref<AvatarController> HumanAvatar;
    std::array<Motor::Ref<AvatarCreator>, SeatCount - 1> AvatarCreators;  ///< Left, top, right.
    std::array<Motor::Ref<AvatarController>, SeatCount> Avatars;          ///< By seat.
    Motor::Ref<GameAdController> AdController;

    // Set from creation on, whereas a new game seats its players only with the first step.
    std::shared_ptr<HumanPlayer> Human;
    std::shared_ptr<Player> LeftPlayer;
    std::shared_ptr<Player> TopPlayer;
    std::shared_ptr<Player> RightPlayer;
    std::shared_ptr<HeartsGame> Game;

    HeartsGame& CurrentGame() const override { return *Game; }
    Zarel::Ui::ActionRunner& GameRunner() const override;
    AvatarController& AvatarAt(int seat) const override { return *Avatars.at(seat); }

    void Pause();
    void Dismiss() override;
    void MenuShown() override;

    /// An easy, medium or hard opponent for 0, 1 or 2; otherwise null.
    std::shared_ptr<Player> CreatePlayer(int difficulty) const;

private:
    void OnCreate() override;
    void Start() override;

    bool LoadGame();
    void NewGame();
    void CreateAvatars();
    void HandEnd();
    void SaveGame();
    void Leave(Base::Action transition);

    std::vector<Zarel::Ui::ActionPtr> departure;  ///< The slide away and the break point behind it, as queued.
};
