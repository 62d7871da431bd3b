#pragma once

#include "console/objects/DesignConsoleEditMotorObjectScreen.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiStyle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Motor {
class Component;
class SceneObject;
}  // namespace Motor

namespace Zarel::Util::DesignConsole {

/// The scene's objects below one root, or all of them, as a tree that unfolds: each can be switched on and off, and
/// its components listed. Every pass walks the live objects again.
class DesignConsoleBrowseGameObjectsScreen : public DesignConsoleScreen {
public:
    static constexpr std::string_view LeftSceneText =
        "You've left the scene or reloaded it. Your current configuration was lost.";

    /// Without a root, every object of the scene.
    DesignConsoleBrowseGameObjectsScreen(std::string name, Motor::Ref<Motor::SceneObject> root = nullptr);

    Motor::Ref<Motor::SceneObject> Root;
    bool AllGameObjects;

    /// Flags belong to a place in the tree, a depth and an index among siblings, not to an object.
    bool GetExpanded(int level, int index) const;
    void SetExpanded(int level, int index, bool value);

    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    void DisplayCheckboxesForActivatedObjectsRecursively(DesignConsoleDisplayer& displayer, Motor::SceneObject& object,
                                                         const std::string& prefix, int level, int index);

    std::vector<std::vector<bool>> expanded;
    bool styled = false;
    Motor::GuiStyle textStyle, toggleStyle, buttonStyle;
    float screenWidth = 0, col1Width = 0, col2Width = 0, col3Width = 0;
};

/// The components of one object, each switched on and off where it can be, and opened in an editor.
class DesignConsoleBrowseComponentsScreen : public DesignConsoleScreen {
public:
    static constexpr std::string_view DestroyedText =
        "The game object you were editing has been destroyed. Your current configuration was lost.";

    explicit DesignConsoleBrowseComponentsScreen(Motor::SceneObject& object);

    Motor::Ref<Motor::SceneObject> Go;

    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    bool styled = false;
    Motor::GuiStyle columnHeaderStyle, nonBehaviourComponentStyle, toggleStyle, buttonStyle;
    float screenWidth = 0, col1Width = 0, col2Width = 0;
};

/// The members of one component that the console may see, but for the engine's shortcut names.
class DesignConsoleEditComponentScreen : public DesignConsoleEditMotorObjectScreen {
public:
    static constexpr std::array<std::string_view, 17> DefaultHiddenNames{
        "rigidbody", "rigidbody2D", "camera",     "light",           "animation",     "constantForce",
        "renderer",  "audio",       "guiText",    "networkView",     "guiElement",    "guiTexture",
        "collider",  "collider2D",  "hingeJoint", "particleEmitter", "particleSystem"};

    explicit DesignConsoleEditComponentScreen(Motor::Component& component);

    Motor::Ref<Motor::Component> Component;
};

}  // namespace Zarel::Util::DesignConsole
