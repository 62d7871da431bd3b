/*
 * Runs the start screen: its buttons arrive as named messages, and several open another screen
 * through the inherited GotoMenu, which ignores them while a slide is under way. On being enabled
 * it sets the sound and start buttons from the stored settings and the save game. A first Play
 * takes a longer path: the answer to its question either opens the table or sets it up unseen
 * behind the help, and MenuHidden then links the two.
 */
#include "game/menus/MainMenuController.h"

#include "base/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/Choices.h"
#include "game/menus/DialogController.h"
#include "game/menus/GameServicesPopup.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameServices.h"

void MainMenuController::Describe(Base::TypeBuilder<MainMenuController>& type) {
    using Self = MainMenuController;
    using Base::Audience;
    type.Extends<MenuController>().Constructible(Audience::Templates);
    type.Message("Play", &Self::Play)
        .Message("Resume", &Self::Resume)
        .Message("New", &Self::New)
        .Message("Help", &Self::Help)
        .Message("SettingsMenu", &Self::SettingsMenu)
        .Message("Info", &Self::Info)
        .Message("ShowGameServicesPopup", &Self::ShowGameServicesPopup)
        .Message("SignIn", &Self::SignIn)
        .Message("ShowInbox", &Self::ShowInbox)
        .Message("Facebook", &Self::Facebook)
        .Message("Twitter", &Self::Twitter)
        .Message("MoreGames", &Self::MoreGames)
        .Message("Brisvale", &Self::Brisvale)
        .Message("SoundOn", &Self::SoundOn)
        .Message("SoundOff", &Self::SoundOff);
    type.For(Audience::Templates | Audience::Console)
        .Field("IsOnLoadingScreen", &Self::IsOnLoadingScreen)
        .Field("GameScreen", &Self::GameScreen)
        .Field("HelpScreen", &Self::HelpScreen)
        .Field("SettingsScreen", &Self::SettingsScreen)
        .Field("InfoScreen", &Self::InfoScreen)
        .Field("GamesPopup", &Self::GamesPopup)
        .Field("InboxScreen", &Self::InboxScreen)
        .Field("PlayButton", &Self::PlayButton)
        .Field("NewResumeButtons", &Self::NewResumeButtons)
        .Field("SoundOnButton", &Self::SoundOnButton)
        .Field("SoundOffButton", &Self::SoundOffButton)
        .Field("InboxButton", &Self::InboxButton);
}

void MainMenuController::OnEnable() {
    if (IsOnLoadingScreen)
        return;
    SetSound(Settings::SoundEnabled());
    SetStartGameButton(PersistentData::HasSaveGame());
    InboxButton->SetActive(InboxScreen != nullptr);
}

void MainMenuController::Play() {
    if (Settings::ReadRules()) {
        GotoMenu(GameScreen);
    } else if (OnScreen) {
        DialogController::ShowYesNo("Do you know how to play Hearts?", Object(),
                                    {this, &MainMenuController::RulesQuestionAnswered});
        // Set as soon as the question is up, not when it is answered, so later presses go straight
        // to the table. A press while off screen does neither, and the next one asks.
        Settings::SetReadRules(true);
    }
}

void MainMenuController::RulesQuestionAnswered(bool knowsRules) {
    // Reports whether the tutorial is wanted, the reverse of the answer: a player who knows the
    // rules gives "false".
    AnalyticsEvents::TutorialPrompted(knowsRules ? "false" : "true");
    if (knowsRules) {
        GotoMenu(GameScreen);
        return;
    }
    // The table gets this menu as its way back, and is put to sleep so that it stays unseen while
    // the help slides in.
    gotoScreenNext = CreateMenu(GameScreen, this);
    gotoScreenNext->Object().SetActive(false);
    GotoMenu(HelpScreen);
}

// GotoMenu made this menu the help's way back; the waiting table now takes that place, so
// dismissing the help leads on to the table. The exchange empties the field, which leaves later
// transitions alone.
void MainMenuController::MenuHidden(MenuController& newMenu) {
    if (gotoScreenNext)
        newMenu.PreviousMenu = std::exchange(gotoScreenNext, nullptr);
}

void MainMenuController::New() {
    Choices::AskToForfeit(*this, {this, &MainMenuController::Play});
}

void MainMenuController::Dismiss() {
    // The press that closes the inbox is not also one that asks to leave.
    if (inbox)
        return;
    Ask("Are you sure you want to leave?", [] { Motor::Engine::Instance().RequestQuit(); });
}

void MainMenuController::ShowGameServicesPopup() {
    GameServicesPopup::Show(GamesPopup, *this);
}

void MainMenuController::SignIn() {
    if (!GameServices::IsAuthenticated())
        GameServices::UserInitiatedAuthentication(Object());
}

void MainMenuController::ShowInbox() {
    // Placed beside this menu, not opened with GotoMenu, so OnScreen stays true and Dismiss needs
    // this reference to tell that the inbox is up.
    inbox = Motor::Instantiate(InboxScreen, Object().Parent());
}

void MainMenuController::Facebook() {
    Choices::OpenLink("FacebookUrl");
}

void MainMenuController::Twitter() {
    Choices::OpenLink("TwitterUrl");
}

void MainMenuController::SetSound(bool enabled) {
    Choices::SetSound(enabled, *SoundOnButton, *SoundOffButton);
}

// Play and the new/resume pair take turns: with a save game the pair shows, without one Play does.
void MainMenuController::SetStartGameButton(bool gameStarted) {
    PlayButton->SetActive(!gameStarted);
    NewResumeButtons->SetActive(gameStarted);
}
