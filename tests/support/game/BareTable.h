/*
 * Sets up a table for tests that need real components but no game in progress. The fixture starts
 * a world, then instantiates a stage and, under it, a screen that carries the table and the
 * caller's children. The table answers from a halted Position and from the ActionRunner on its own
 * object, so whatever a test queues there runs as the world steps.
 */
#pragma once

#include "base/Reflection.h"
#include "engine/RegisterTypes.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "game/table/AvatarController.h"
#include "game/table/IGameTable.h"
#include "support/engine/RecordingAudio.h"
#include "support/engine/World.h"
#include "support/game/Position.h"
#include "ui/RegisterTypes.h"

#include <gtest/gtest.h>

namespace Testing {

/// The controller of a table on which nothing happens unless a test makes it.
class BareTable final : public Motor::Component, public IGameTable {
public:
    static void Describe(Base::TypeBuilder<BareTable>& type) {
        type.Extends<Motor::Component, IGameTable>().Constructible(Base::Audience::Templates);
    }

    HeartsGame& CurrentGame() const override { return game->Game; }
    Zarel::Ui::ActionRunner& GameRunner() const override { return *GetComponent<Zarel::Ui::ActionRunner>(); }
    AvatarController& AvatarAt(int seat) const override {
        // Seats follow the order in which the avatars are found below the table, and a seat
        // without one throws.
        return *Object().GetComponentsInChildren<AvatarController>().at(static_cast<std::size_t>(seat));
    }

private:
    // The position needs the runner beside this component, so it can't be built before the
    // component is on its object.
    void OnCreate() override { game.emplace(GameRunner()); }

    // Mutable because the const `CurrentGame` hands out a game that tests may change.
    mutable std::optional<Position> game;
};

/// A stage with such a table, whose children are given in JSON and refer to it as "/".
class BareTableTest : public testing::Test {
protected:
    explicit BareTableTest(const std::string& children) {
        const auto stage = Motor::Template::Parse(R"({"include": "ui/Stage"})");
        const auto screen = Motor::Template::Parse(
            R"({"include": "ui/Screen", "ActionRunner": {}, "BareTable": {}, "children": )" + children + "}");
        table = screen->Instantiate(stage->Instantiate().Find("Screens")).GetComponent<BareTable>();
        world.Step();
    }

    template <class T>
    T& Part(std::string_view path) const {
        return *table->Object().Find(path)->GetComponent<T>();
    }

    HeartsGame& Game() const { return table->CurrentGame(); }
    Zarel::Ui::ActionRunner& Runner() const { return table->GameRunner(); }

    /// Runs the game's queue until it is empty, and answers with the seconds that took.
    float Settle() {
        float seconds = 0;
        // The limit is in the world's time. A queue that never empties thus ends the loop with
        // about 30 instead of hanging the test, while one that empties after three frames gives
        // 0.05.
        for (; Runner().Count() > 0 && seconds < 30; seconds += World::FrameSeconds)
            world.Step();
        return seconds;
    }

    // Declared first, so that the world's services exist before the audio is installed among them
    // and before the constructor's body parses any template.
    World world{[] {
        Motor::RegisterTypes();
        Zarel::Ui::RegisterTypes();
        RegisterGameTypes();
        Base::TypeRegistry::Instance().Add<BareTable>();
    }};
    RecordingAudio& audio = RecordingAudio::Install();
    Motor::Ref<BareTable> table;
};

inline testing::AssertionResult IsAt(const Motor::Component& component, Motor::Vector2 expected) {
    const Motor::Vector2 position = component.GetTransform().Position();
    if (glm::distance(position, expected) < 0.001f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << component.Object().Name << " is at " << position.x << ", " << position.y;
}

}  // namespace Testing
