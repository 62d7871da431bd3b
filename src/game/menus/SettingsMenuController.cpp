/*
 * Lets the player change the game's settings with five sliders. Start places each slider at its
 * stored value and binds it to a handler; from then on a change is written to Settings at once,
 * and ShowValues reads all the texts back from there. There is no confirming or undoing: Dismiss
 * only reports the values before the slide back. Passing styles are translated between slider
 * position and enum value through one table, whose order must match the names in Settings.
 */
#include "game/menus/SettingsMenuController.h"

#include "base/Reflection.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/HelpMenuController.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/services/AnalyticsEvents.h"
#include "ui/controls/ValueSlider.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/text/TextBox.h"

#include <algorithm>

namespace {

/// In the order of their names in `Settings::PassingStyles`.
constexpr std::array SliderPassingStyles{GameRules::PassingStyle::Alternate, GameRules::PassingStyle::None,
                                         GameRules::PassingStyle::Left, GameRules::PassingStyle::Across,
                                         GameRules::PassingStyle::Right};

// The stored difficulty is itself an index, used both for this name and as the slider's position.
std::string_view DifficultyName() {
    return Settings::Difficulties.at(Settings::Difficulty());
}

// Goes from style to position to name: Across is at position 3, so the name is entry 3. A style
// missing from the table gives -1, which at() rejects by throwing.
std::string_view PassingName() {
    return Settings::PassingStyles.at(SettingsMenuController::GetPassingStyleIndex(Settings::Passing()));
}

}  // namespace

void SettingsMenuController::Describe(Base::TypeBuilder<SettingsMenuController>& type) {
    using Self = SettingsMenuController;
    using Base::Audience;
    type.Extends<MenuController>().Constructible(Audience::Templates);
    type.Message("Help", &Self::Help);
    type.For(Audience::Templates | Audience::Console)
        .Field("Difficulty", &Self::Difficulty)
        .Field("GamePoints", &Self::GamePoints)
        .Field("Passing", &Self::Passing)
        .Field("JackOfDiamonds", &Self::JackOfDiamonds)
        .Field("Animations", &Self::Animations)
        .Field("DifficultyText", &Self::DifficultyText)
        .Field("GamePointsText", &Self::GamePointsText)
        .Field("PassingText", &Self::PassingText)
        .Field("JackOfDiamondsText", &Self::JackOfDiamondsText)
        .Field("AnimationsText", &Self::AnimationsText)
        .Field("GameInProgress", &Self::GameInProgress)
        .Field("HelpScreen", &Self::HelpScreen);
}

int SettingsMenuController::GetPassingStyleIndex(GameRules::PassingStyle style) {
    const auto found = std::ranges::find(SliderPassingStyles, style);
    return found == SliderPassingStyles.end() ? -1 : static_cast<int>(found - SliderPassingStyles.begin());
}

// The reverse of GetPassingStyleIndex: position 3 gives Across again. Positions outside 0 to 4
// throw.
GameRules::PassingStyle SettingsMenuController::GetPassingStyle(int position) {
    return SliderPassingStyles.at(position);
}

void SettingsMenuController::Start() {
    Bind(*Difficulty, Settings::Difficulty(), &Self::DifficultyChanged);
    Bind(*GamePoints, Settings::GamePointsIndex(), &Self::GamePointsChanged);
    Bind(*Passing, GetPassingStyleIndex(Settings::Passing()), &Self::PassingChanged);
    // The two switches are sliders as well: off is position 0 and on is position 1, which their
    // handlers turn back with a comparison to 1.
    Bind(*JackOfDiamonds, Settings::JackOfDiamonds(), &Self::JackOfDiamondsChanged);
    Bind(*Animations, Settings::Animation(), &Self::AnimationsChanged);
    // The sliders were placed before anyone listened, so no handler has filled in the texts yet.
    ShowValues();
    GameInProgress->SetActive(PersistentData::HasSaveGame());
}

void SettingsMenuController::Bind(Zarel::Ui::ValueSlider& slider, int position, void (Self::*changed)(int)) {
    slider.SetSelectedItemIndex(position);  // Before listening, so that it stores nothing.
    // One listener serves all five sliders: it passes the new position on to whichever handler was
    // given.
    slider.ValueChange += {this, [this, changed](const auto&, const Zarel::Ui::ValueChangeEventArgs& change) {
                               (this->*changed)(change.Value);
                           }};
}

void SettingsMenuController::DifficultyChanged(int position) {
    // Stored first, because ShowValues reads from Settings and would otherwise show the old value.
    // The other handlers keep the same order.
    Settings::SetDifficulty(position);
    ShowValues();
}

void SettingsMenuController::GamePointsChanged(int position) {
    // The slider's position is stored as an index, while the text shows the points that Settings
    // derives from it.
    Settings::SetGamePointsIndex(position);
    ShowValues();
}

void SettingsMenuController::PassingChanged(int position) {
    Settings::SetPassing(GetPassingStyle(position));
    ShowValues();
}

void SettingsMenuController::JackOfDiamondsChanged(int position) {
    // Any position other than 1 counts as off.
    Settings::SetJackOfDiamonds(position == 1);
    ShowValues();
}

void SettingsMenuController::AnimationsChanged(int position) {
    Settings::SetAnimation(position == 1);
    ShowValues();
}

// Takes nothing from the sliders, so every handler can call it whichever value changed.
void SettingsMenuController::ShowValues() {
    DifficultyText->SetText(std::string(DifficultyName()));
    GamePointsText->SetText(std::to_string(Settings::GamePoints()));
    PassingText->SetText(std::string(PassingName()));
    JackOfDiamondsText->SetText(std::string(GetBoolString(Settings::JackOfDiamonds())));
    AnimationsText->SetText(std::string(GetBoolString(Settings::Animation())));
}

void SettingsMenuController::Dismiss() {
    // The base tests this too, but here it also keeps a second press during the slide from
    // reporting twice. Going on to the help reports nothing, as that does not pass through here.
    if (!OnScreen)
        return;
    AnalyticsEvents::HeartsOptionsScreenCompleted(DifficultyName(), Settings::GamePoints(), PassingName(),
                                                  Settings::JackOfDiamonds() ? "true" : "false",
                                                  Settings::Animation() ? "true" : "false");
    MenuController::Dismiss();
}

void SettingsMenuController::MenuHidden(MenuController& newMenu) {
    // This is called at the end of a slide in either direction, so going back to the menu below
    // must be told apart from opening the help. Only a help screen opened from here is scrolled;
    // it needs a ScrollController among its children.
    if (!dynamic_cast<HelpMenuController*>(&newMenu))
        return;
    auto& scroller = *newMenu.Object().GetComponentInChildren<Zarel::Ui::ScrollController>();
    scroller.SetTargetPageY(scroller.PageCountY() + 1, /*animate=*/true);
}
