#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Motor {
class AudioClip;
class Template;
}  // namespace Motor

namespace Zarel::Ui {
class DurationAction;
}

/// The base of every full screen, the table included. Screens lie in a grid and slide from one to the next; those that
/// were left forwards wait, inactive, for the way back. A screen's template includes `ui/Screen`.
class MenuController : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<MenuController>& type);

    static constexpr float AnimationDuration = 0.56f;
    static constexpr float BackgroundAmount = 0.6f;  ///< The slide's share of that time; the bounce has the rest.
    static constexpr float Bounce = 0.125f;          ///< As a share of the slide's length.

    /// All transitions play these by turns; none at first.
    static std::shared_ptr<Motor::AudioClip>& TransitionSound1();
    static std::shared_ptr<Motor::AudioClip>& TransitionSound2();

    static bool IsTouchDispatchingEnabled();

    int ScreenX = 0;
    int ScreenY = 0;
    bool PlayMusic = true;
    Motor::Ref<MenuController> PreviousMenu;
    bool OnScreen = false;  ///< From the end of the transition to it until the next one is asked for.

    /// Both do nothing unless this menu is `OnScreen`. The transition joins the queue of the menu's action runner.
    void GotoMenu(const std::shared_ptr<Motor::Template>& menu);
    virtual void Dismiss();

    /// Puts a yes/no question over this menu, unless it is sliding.
    void Ask(std::string question, Base::Action onYes);

    /// At the end of a transition, to the old menu and then to the new.
    virtual void MenuHidden(MenuController& /*newMenu*/) {}
    virtual void MenuShown() {}

protected:
    void OnCreate() override;

    /// The back key dismisses.
    void Update() override;

    /// A new copy beside this menu.
    MenuController& CreateMenu(const std::shared_ptr<Motor::Template>& menu, Motor::Ref<MenuController> previous) const;

private:
    void AnimateToMenu(MenuController& target, bool goingBack);
    void FinishTransition(MenuController& target, bool goingBack);
    std::shared_ptr<Zarel::Ui::DurationAction> MoveMenu(Motor::Vector3 step) const;

    Motor::Ref<Motor::Transform> contentRoot;  ///< What slides; by default the whole menu.
};
