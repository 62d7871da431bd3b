/*
 * Opens and closes one shared popup over the menu that asked for it, after signing the user in
 * when needed. `Show` records the owner, `ShowAnimation` makes the popup if there is none and
 * starts it growing, and `Hide` shrinks it again. `LivePopup` carries the popup and its owner
 * between these calls. Both animations run as actions of the owner, which is disabled while the
 * popup covers it.
 */
#include "game/menus/GameServicesPopup.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "game/menus/Popups.h"
#include "game/services/Achievements.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"

namespace {

struct LivePopup {
    static LivePopup& Get() { return Base::Services::Get<LivePopup>(); }

    Motor::Ref<GameServicesPopup> Instance;
    Motor::Ref<MenuController> Owner;
};

}  // namespace

void GameServicesPopup::Describe(Base::TypeBuilder<GameServicesPopup>& type) {
    using Self = GameServicesPopup;
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("Hide", &Self::Hide)
        .Message("ShowAchievements", &Self::ShowAchievements)
        .Message("ShowLeaderboards", &Self::ShowLeaderboards);
    type.For(Audience::Templates | Audience::Console)
        .Field("AchievementsButton", &Self::AchievementsButton)
        .Field("LeaderboardButton", &Self::LeaderboardButton)
        .Field("DarkOverlay", &Self::DarkOverlay);
}

void GameServicesPopup::Show(const std::shared_ptr<Motor::Template>& popup, MenuController& owner) {
    if (!owner.OnScreen)
        return;
    LivePopup::Get().Owner = owner;
    if (GameServices::IsAuthenticated()) {
        ShowAnimation(popup);
    } else {
        // Registered before the sign-in starts, so that a sign-in that finishes at once still
        // finds it. The captured pointer keeps the template alive during the wait.
        GameServices::RunOnAuthenticated([popup] { ShowAnimation(popup); });
        GameServices::UserInitiatedAuthentication(owner.Object());
    }
}

void GameServicesPopup::ShowAnimation(const std::shared_ptr<Motor::Template>& popup) {
    using namespace Zarel::Ui;
    auto& [instance, owner] = LivePopup::Get();
    if (!owner || !owner->OnScreen)
        return;  // The sign-in came after the player had moved on.
    if (!instance) {
        instance = Motor::Instantiate(popup, owner->Object().Parent()).GetComponent<GameServicesPopup>();
        instance->Object().SetActive(false);
    }
    // Set at once, before the animation runs, so two requests waiting on one sign-in open the
    // popup only once.
    if (std::exchange(instance->open, true))
        return;

    const auto appear = Do([shown = instance, covered = owner] {
        shown->Object().SetActive(true);
        covered->SetEnabled(false);
    });
    AddAction(*owner,
              appear + (Fade(*instance->DarkOverlay, Popups::OpenSeconds, 0, 0.5f) &
                        Popups::PopUp(*instance->AchievementsButton) & Popups::PopUp(*instance->LeaderboardButton)));
}

void GameServicesPopup::Hide() {
    using namespace Zarel::Ui;
    if (!std::exchange(open, false))
        return;

    // Copied, so the menu enabled at the end is the one whose actions ran the shrinking, even if
    // `Show` has recorded another since.
    const auto owner = LivePopup::Get().Owner;
    const auto shrink = FadeTo(*DarkOverlay, Popups::CloseSeconds, 0) & Popups::Shrink(*AchievementsButton) &
                        Popups::Shrink(*LeaderboardButton);
    AddAction(
        *owner, shrink + [this, owner] {
            Object().SetActive(false);
            owner->SetEnabled(true);
        });
}

void GameServicesPopup::ShowAchievements() {
    // `Hide` only starts the shrinking, so the achievements screen is asked for without waiting
    // for it to end.
    Hide();
    Achievements::Show();
}

void GameServicesPopup::ShowLeaderboards() {
    Hide();
    Leaderboards::Show();
}

void GameServicesPopup::Update() {
    if (Motor::Input::KeyReleased(Motor::Key::Escape))
        Hide();
}
