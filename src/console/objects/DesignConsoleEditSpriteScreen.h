#pragma once

#include "console/objects/DesignConsoleEditMotorObjectScreen.h"

#include <memory>
#include <string_view>

namespace Motor {
class Sprite;
}

namespace Zarel::Util::DesignConsole {

/// The picture of one sprite member, with a way to its values and, where the member can be set, to another sprite.
class DesignConsoleEditSpriteScreen : public DesignConsoleScreen {
public:
    using FieldOrProperty = DesignConsoleEditMotorObjectScreen::FieldOrProperty;

    static constexpr std::string_view NoSpriteText = "There is no sprite here (null).";

    explicit DesignConsoleEditSpriteScreen(std::shared_ptr<FieldOrProperty> member);

    std::shared_ptr<FieldOrProperty> Member;
    std::shared_ptr<Motor::Sprite> Sprite;  ///< The one last stored through this screen; null for none.

    void OnGUI(DesignConsoleDisplayer& displayer) override;

    /// Keeps the sprite's proportions within the bounds. Draws nothing for no sprite or an empty one.
    static void DrawProportionalSpriteInRect(const Motor::Sprite* sprite, float maxWidth, float maxHeight, bool center);

private:
    std::vector<std::string> hiddenNames;
};

/// Every sprite in memory, by name, for the tester to choose one or none.
class DesignConsolePickSpriteScreen : public DesignConsoleScreen {
public:
    using SpriteSetter = std::function<void(std::shared_ptr<Motor::Sprite>)>;

    DesignConsolePickSpriteScreen(std::shared_ptr<Motor::Sprite> originalSprite, SpriteSetter setter);

    std::shared_ptr<Motor::Sprite> OriginalSprite;
    std::vector<std::shared_ptr<Motor::Sprite>> AllSprites;  ///< As they were when the screen was made.
    std::string Filter;
    SpriteSetter Setter;
    float SpriteSize = 0;

    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    void DisplaySprite(DesignConsoleDisplayer& displayer, const std::shared_ptr<Motor::Sprite>& sprite);
    void PickSprite(DesignConsoleDisplayer& displayer, std::shared_ptr<Motor::Sprite> sprite);

    bool picked = false;
};

}  // namespace Zarel::Util::DesignConsole
