#pragma once

#include "game/menus/MenuController.h"
#include "game/rules/GameRules.h"

#include <string_view>

namespace Zarel::Ui {
class TextBox;
class ValueSlider;
}  // namespace Zarel::Ui

/// A slider for each option. A change is stored at once.
class SettingsMenuController final : public MenuController {
public:
    static void Describe(Base::TypeBuilder<SettingsMenuController>& type);

    static std::string_view GetBoolString(bool value) { return value ? "On" : "Off"; }

    /// Between the styles and the passing slider's positions. An unknown style has the position -1.
    static int GetPassingStyleIndex(GameRules::PassingStyle style);
    static GameRules::PassingStyle GetPassingStyle(int position);

    Motor::Ref<Zarel::Ui::ValueSlider> Difficulty;
    Motor::Ref<Zarel::Ui::ValueSlider> GamePoints;
    Motor::Ref<Zarel::Ui::ValueSlider> Passing;
    Motor::Ref<Zarel::Ui::ValueSlider> JackOfDiamonds;
    Motor::Ref<Zarel::Ui::ValueSlider> Animations;

    Motor::Ref<Zarel::Ui::TextBox> DifficultyText;
    Motor::Ref<Zarel::Ui::TextBox> GamePointsText;
    Motor::Ref<Zarel::Ui::TextBox> PassingText;
    Motor::Ref<Zarel::Ui::TextBox> JackOfDiamondsText;
    Motor::Ref<Zarel::Ui::TextBox> AnimationsText;

    Motor::Ref<Motor::SceneObject> GameInProgress;  ///< Says that a saved game keeps its rules.
    std::shared_ptr<Motor::Template> HelpScreen;

    void Help() { GotoMenu(HelpScreen); }

    // Each stores its option from the slider's new position, and shows it.
    void DifficultyChanged(int position);
    void GamePointsChanged(int position);
    void PassingChanged(int position);
    void JackOfDiamondsChanged(int position);
    void AnimationsChanged(int position);

    /// Reports the options to analytics on the way.
    void Dismiss() override;

    /// Turns the help to its last page, which explains the options.
    void MenuHidden(MenuController& newMenu) override;

private:
    using Self = SettingsMenuController;

    void Start() override;

    void Bind(Zarel::Ui::ValueSlider& slider, int position, void (Self::*changed)(int position));
    void ShowValues();
};
