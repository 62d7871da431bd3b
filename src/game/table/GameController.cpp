#include "game/table/GameController.h"

#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/EasyPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"
#include "game/services/AnalyticsEvents.h"
#include "game/table/AvatarController.h"
#include "game/table/AvatarCreator.h"
#include "game/table/GameActionRunner.h"
#include "game/table/GameAdController.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr float PauseBeforeDealing = 0.5f;

/// The even difficulties are the three skills. An odd one mixes its neighbours, with the third seat left to chance.
std::array<int, 3> OpponentSkills(int difficulty) {
    const int weaker = difficulty / 2;
    if (difficulty % 2 == 0)
        return {weaker, weaker, weaker};
    return {weaker, weaker + Motor::Random::Range(0, 2), weaker + 1};
}

template <class T>
T RemoveAt(std::vector<T>& list, int index) {
    T removed = std::move(list.at(index));
    list.erase(list.begin() + index);
    return removed;
}

/// Holds the table until what it saved has taken effect, so that no move is made that a crash could take back along
/// with the one before it. Frames go on meanwhile; a skip waits for it there and then. It holds for one frame at
/// least, which keeps the table's pace the same however fast the disk.
class AwaitSave final : public Zarel::Ui::IAction {
public:
    explicit AwaitSave(PersistentData::Written written) : written(std::move(written)) {}

    float Duration() const override { return 0; }
    float Elapsed() const override { return 0; }
    bool Update(float) override {
        return std::exchange(looked, true) && written.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void Finish() override { written.wait(); }
    void Rewind() override { looked = false; }

private:
    PersistentData::Written written;
    bool looked = false;
};

bool AwaitsScoring(const HeartsGame& game) {
    return game.CurrentPhase == HeartsGame::Phase::Play &&
           std::ranges::all_of(game.Players, [](const auto& player) { return player->Hand.Empty(); });
}

}  // namespace

void GameController::Describe(Base::TypeBuilder<GameController>& type) {
    using Base::Audience;
    type.Extends<MenuController, IGameTable>()
        .Constructible(Audience::Templates)
        .Message("Pause", &GameController::Pause);
    type.For(Audience::Templates)
        .Field("PauseScreen", &GameController::PauseScreen)
        .Field("HumanAvatar", &GameController::HumanAvatar)
        .Field("AvatarCreators", &GameController::AvatarCreators)
        .Field("AdController", &GameController::AdController);
}

Zarel::Ui::ActionRunner& GameController::GameRunner() const {
    return *GetComponent<GameActionRunner>();
}

void GameController::OnCreate() {
    MenuController::OnCreate();
    if (!PersistentData::HasSaveGame() || !LoadGame()) {
        GameRunner().AddWait(PauseBeforeDealing);
        NewGame();
    }
    // A table that slides in is put on screen by the end of its slide, which keeps its runner disabled until then; a
    // tap that skips the game ahead must not let it take orders sooner.
    GameRunner().AddAction([this] {
        if (GameRunner().Enabled())
            OnScreen = true;
    });
    CreateAvatars();
}

void GameController::Start() {
    auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &GameController::SaveGame, HeartsGame::PassBeginNotification);
    center.AddObserver(this, &GameController::SaveGame, HeartsGame::PlayerWillPlayNotification);
    center.AddObserver(this, &GameController::HandEnd, HeartsGame::HandEndNotification);
}

bool GameController::LoadGame() {
    Game = PersistentData::LoadGame();
    if (!Game)
        return false;
    if (Game->CurrentPhase == HeartsGame::Phase::HandOver)
        GameRunner().AddWait(PauseBeforeDealing);
    Game->ActionQueue = GameRunner();
    Human = std::dynamic_pointer_cast<HumanPlayer>(Game->Players[0]);
    LeftPlayer = Game->Players[1];
    TopPlayer = Game->Players[2];
    RightPlayer = Game->Players[3];
    GameRunner().AddAction([this] { Game->ResumeGame(); });
    return true;
}

void GameController::NewGame() {
    Game = std::make_shared<HeartsGame>(GameRunner(), Settings::Rules());
    Human = std::make_shared<HumanPlayer>(*Game);
    Game->Difficulty = Settings::Difficulty();

    std::vector<std::shared_ptr<Player>> opponents;
    for (const int skill : OpponentSkills(Game->Difficulty))
        opponents.push_back(CreatePlayer(skill));
    LeftPlayer = RemoveAt(opponents, Motor::Random::Range(0, 3));
    TopPlayer = RemoveAt(opponents, Motor::Random::Range(0, 2));
    RightPlayer = opponents.front();

    GameRunner().AddAction([this] { Game->BeginGame({Human, LeftPlayer, TopPlayer, RightPlayer}); });
    AnalyticsEvents::NewGameStarted(Stats::Instance().GamesPlayed(), Settings::Difficulties.at(Game->Difficulty));
}

std::shared_ptr<Player> GameController::CreatePlayer(int difficulty) const {
    switch (difficulty) {
    case 0: return std::make_shared<EasyPlayer>(*Game);
    case 1: return std::make_shared<MediumPlayer>(*Game);
    case 2: return std::make_shared<HardPlayer>(*Game);
    default: return nullptr;
    }
}

void GameController::CreateAvatars() {
    HumanAvatar->Player = *Human;
    Avatars = {HumanAvatar, AvatarCreators[0]->Create(*LeftPlayer), AvatarCreators[1]->Create(*TopPlayer),
               AvatarCreators[2]->Create(*RightPlayer)};
}

void GameController::HandEnd() {
    if (Game->CurrentPhase == HeartsGame::Phase::GameOver)
        AdController->ShowBetweenGamesInterstitial();
    else
        AdController->ShowBetweenHandsInterstitial();
    SaveGame();
}

void GameController::SaveGame() {
    GetComponent<GameActionRunner>()->AddHold(std::make_shared<AwaitSave>(
        Game->CurrentPhase == HeartsGame::Phase::GameOver ? PersistentData::DeleteSaveGame()
                                                          : PersistentData::SaveGame(*Game)));
}

void GameController::Pause() {
    Leave([this] { GotoMenu(PauseScreen); });
}

void GameController::Dismiss() {
    Leave([this] { MenuController::Dismiss(); });
}

// A game that ended while the table was on its way out would never show its result. So the scoring goes first, and no
// skip runs on into the steps behind the transition.
void GameController::Leave(Base::Action transition) {
    if (!OnScreen)
        return;
    if (AwaitsScoring(*Game))
        return GameRunner().AddAction([this, transition] { Leave(transition); });
    transition();
    if (OnScreen)
        return;
    auto& runner = *GetComponent<GameActionRunner>();
    departure = {runner.GetActions().back()};
    runner.AddBarrier();
    departure.push_back(runner.GetActions().back());
}

// Without animations the slide away was finished at once, and its time is still being waited out when the table comes
// back. There is nothing left to wait for then, and the skipper would take the player's first touch.
void GameController::MenuShown() {
    GetComponent<GameActionRunner>()->Withdraw(std::exchange(departure, {}));
}
