/*
 * Seals the input as an object graph, reads it as a HeartsGame, runs CheckSavedGame on it and
 * plays a hand when the game is under way. Load turns a Base::FormatError from any of its steps
 * into a null pointer, which ends the run quietly.
 */
#include "base/ObjectGraph.h"
#include "base/Services.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "game/records/SavedGameCheck.h"
#include "support/base/SampleGraph.h"
#include "support/game/HeadlessGame.h"
#include "ui/actions/ActionRunner.h"

namespace {

std::shared_ptr<HeartsGame> Load(Base::ByteView body) {
    try {
        const Base::Variant root =
            Base::ObjectGraph::Read(Testing::SampleGraph::Sealed(body), &Base::TypeOf<HeartsGame>());
        // A root of another type gives null here, and is returned without a check.
        const auto game = root.TryTo<std::shared_ptr<HeartsGame>>().value_or(nullptr);
        if (game)
            CheckSavedGame(*game);
        return game;
    } catch (const Base::FormatError&) {
        return nullptr;
    }
}

}  // namespace

// Whatever passes for a running game must play on to the end of a hand.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base::Services services;
    RegisterGameTypes();
    const std::shared_ptr<HeartsGame> game = Load({data, size});
    if (game && game->CurrentPhase != HeartsGame::Phase::Unstarted &&
        game->CurrentPhase != HeartsGame::Phase::GameOver) {
        auto& runner = Motor::SceneObject::Create("Table").AddComponent<Zarel::Ui::ActionRunner>();
        Testing::HeadlessGame(runner, game).PlayHand();
    }
    return 0;
}
