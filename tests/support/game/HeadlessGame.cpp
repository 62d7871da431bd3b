/*
 * Drives a game through its action queue alone. Each advance either runs what is queued or makes
 * the move that the phase calls for and then runs what followed from it; the loops for a hand and
 * a game repeat this until the phase tells them to stop.
 */
#include "support/game/HeadlessGame.h"

#include "base/Errors.h"
#include "game/players/EasyPlayer.h"
#include "game/players/HumanPlayer.h"
#include "ui/actions/ActionRunner.h"

namespace Testing {

using Phase = HeartsGame::Phase;

std::shared_ptr<Player> MakeOpponent(HeartsGame& game, Level level) {
    switch (level) {
    case Level::Easy: return std::make_shared<EasyPlayer>(game);
    case Level::Medium: return std::make_shared<MediumPlayer>(game);
    default: return std::make_shared<HardPlayer>(game);
    }
}

HeadlessGame::HeadlessGame(Zarel::Ui::ActionRunner& runner, GameRules rules, Opponents opponents)
    : game(std::make_shared<HeartsGame>(runner, rules)) {
    // The human has seat 0, so the first of the opponents sits at seat 1.
    HeartsGame::Seating players{std::make_shared<HumanPlayer>(*game)};
    for (int seat = 1; const Level level : opponents)
        players[seat++] = MakeOpponent(*game, level);
    game->BeginGame(std::move(players));
}

HeadlessGame::HeadlessGame(Zarel::Ui::ActionRunner& runner, std::shared_ptr<HeartsGame> loaded)
    : game(std::move(loaded)) {
    // The runner comes first, so that whatever resuming queues goes to this one.
    game->ActionQueue = runner;
    game->ResumeGame();
}

void HeadlessGame::RunOpponents() {
    game->ActionQueue->FinishToNextBreakPoint();
}

void HeadlessGame::Advance() {
    if (game->ActionQueue->Count() > 0)
        return RunOpponents();

    HumanPlayer& human = *game->Human();
    switch (game->CurrentPhase) {
    case Phase::Pass: human.UserPasses(human.GetHintCards().value()); break;
    case Phase::Play: human.UserPlays(human.GetHintCards().value().First()); break;
    case Phase::HandOver: game->BeginHand(); break;
    default: throw Base::InvalidOperationError("The game is not running");
    }
    RunOpponents();
}

void HeadlessGame::PlayHand() {
    // The phase is tested after the first advance, because between hands it is still `HandOver`: a
    // test up front would return without dealing.
    do
        Advance();
    while (InAHand());
}

void HeadlessGame::PlayToEnd() {
    while (game->CurrentPhase != Phase::GameOver)
        Advance();
}

bool HeadlessGame::InAHand() const {
    return game->CurrentPhase == Phase::Pass || game->CurrentPhase == Phase::Play;
}

}  // namespace Testing
