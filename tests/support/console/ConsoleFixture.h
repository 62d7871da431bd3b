#pragma once

#include "console/window/DesignConsoleDisplayer.h"
#include "console/window/DesignConsoleScreen.h"
#include "support/engine/ScriptedGui.h"
#include "support/engine/World.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A world with the scripted GUI, in which the console is opened on an object of its own.
class ConsoleFixture {
public:
    using Screen = Zarel::Util::DesignConsole::DesignConsoleScreen;
    using Displayer = Zarel::Util::DesignConsole::DesignConsoleDisplayer;

    explicit ConsoleFixture(std::function<void()> setUp = {}) : world(std::move(setUp)) {}

    Displayer& Open(std::shared_ptr<Screen> first = nullptr) {
        auto& window = Displayer::ShowDesignConsole(Motor::SceneObject::Create("Design Console"), std::move(first));
        world.Step();
        return window;
    }

    /// Clicks and steps: the click lands in the next pass, and its effect shows in the one after.
    void Press(const std::string& title, int index = 0) {
        gui.Click(title, index);
        world.StepFrames(2);
    }

    World world;
    ScriptedGui& gui = ScriptedGui::Install();
};

}  // namespace Testing
