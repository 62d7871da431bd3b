#pragma once

#include "game/menus/MenuController.h"
#include "ui/actions/IAction.h"

namespace Zarel::Ui {
class ActionRunner;
class TextBox;
}  // namespace Zarel::Ui

/// The information screen, which fades from its first panel to the statistics or the credits and back. It takes no
/// orders during a fade.
class InfoMenuController final : public MenuController {
public:
    static void Describe(Base::TypeBuilder<InfoMenuController>& type);

    static int GetBuildNumber();

    Motor::Ref<Zarel::Ui::ActionRunner> Queue;

    // A fade leaves every picture of a panel opaque, whatever it was before.
    Motor::Ref<Motor::SceneObject> InfoScreen;
    Motor::Ref<Motor::SceneObject> CreditsScreen;
    Motor::Ref<Motor::SceneObject> StatsScreen;

    Motor::Ref<Zarel::Ui::TextBox> Version;
    Motor::Ref<Motor::SceneObject> CreditsContent;
    Motor::Ref<Zarel::Ui::TextBox> OverallValues;
    Motor::Ref<Zarel::Ui::TextBox> PerGameValues;
    Motor::Ref<Zarel::Ui::TextBox> PerHandValues;

    void ShowStats();
    void HideStats();
    void ShowCredits();
    void HideCredits();
    void ResetStats();
    void ShowPrivacy();
    void LoadStatsText();

private:
    static constexpr float FadeSeconds = 0.25f;

    void Start() override;

    /// Takes no orders until the steps are done.
    void ChangePanels(const Zarel::Ui::ActionPtr& steps);

    bool inputEnabled = true;
    float initialCreditsY = 0;
};
