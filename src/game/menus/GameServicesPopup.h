#pragma once

#include "engine/scene/Component.h"

#include <memory>

class MenuController;

namespace Motor {
class Template;
}

/// Offers the game services' two screens. There is one, over whichever menu asked last, and while it is open the back
/// key closes it and leaves that menu alone.
class GameServicesPopup final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<GameServicesPopup>& type);

    /// Signs the user in first if need be. `popup` is the template to make it from.
    static void Show(const std::shared_ptr<Motor::Template>& popup, MenuController& owner);

    Motor::Ref<Motor::SceneObject> AchievementsButton;
    Motor::Ref<Motor::SceneObject> LeaderboardButton;
    Motor::Ref<Motor::SceneObject> DarkOverlay;

    void Hide();
    void ShowAchievements();
    void ShowLeaderboards();

private:
    static void ShowAnimation(const std::shared_ptr<Motor::Template>& popup);

    void Update() override;

    bool open = false;  ///< From being asked for until it starts to shrink.
};
