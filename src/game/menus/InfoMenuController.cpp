/*
 * Fills in the version and the statistics, and fades between the first panel and the statistics or
 * the credits. Each change of panels goes through `ChangePanels`, which shuts `inputEnabled` until
 * its steps have run on `Queue`; the methods that change panels or reset the statistics test that
 * flag first. In the fades, `+` puts steps one after another and `&` runs them together. The
 * statistics are plain text written by `LoadStatsText`, so they must be loaded again after `Stats`
 * changes.
 */
#include "game/menus/InfoMenuController.h"

#include "base/Reflection.h"
#include "base/text/Format.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/Choices.h"
#include "game/menus/views/VersionInfoTextField.h"
#include "game/records/Stats.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/BuildInfo.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/text/TextBox.h"
#include "ui/tweens/Tweens.h"

void InfoMenuController::Describe(Base::TypeBuilder<InfoMenuController>& type) {
    using Self = InfoMenuController;
    using Base::Audience;
    type.Extends<MenuController>().Constructible(Audience::Templates);
    type.Message("ShowStats", &Self::ShowStats)
        .Message("HideStats", &Self::HideStats)
        .Message("ShowCredits", &Self::ShowCredits)
        .Message("HideCredits", &Self::HideCredits)
        .Message("ResetStats", &Self::ResetStats)
        .Message("ShowPrivacy", &Self::ShowPrivacy);
    type.For(Audience::Templates | Audience::Console)
        .Field("Queue", &Self::Queue)
        .Field("InfoScreen", &Self::InfoScreen)
        .Field("CreditsScreen", &Self::CreditsScreen)
        .Field("StatsScreen", &Self::StatsScreen)
        .Field("Version", &Self::Version)
        .Field("CreditsContent", &Self::CreditsContent)
        .Field("OverallValues", &Self::OverallValues)
        .Field("PerGameValues", &Self::PerGameValues)
        .Field("PerHandValues", &Self::PerHandValues);
}

int InfoMenuController::GetBuildNumber() {
    return BuildInfo::BuildNumber;
}

void InfoMenuController::Start() {
    Version->SetText(VersionInfoTextField::VersionLine(VersionInfoTextField::DefaultFormat, GetBuildNumber()));
    // Taken before the credits are first shown, as the place to which `ShowCredits` returns the
    // content.
    initialCreditsY = CreditsContent->GetTransform().LocalPosition().y;
    LoadStatsText();
}

void InfoMenuController::LoadStatsText() {
    const Stats& stats = Stats::Instance();
    const int won = stats.GamesWonSinceReset();
    const int played = stats.GamesPlayed();
    // With no games played the division would be by zero, so the share is then 0. The casts keep
    // the fraction: 3 won of 12 gives 0.25, where whole numbers would give 0.
    const float share = played == 0 ? 0 : static_cast<float>(won) / static_cast<float>(played);
    // `NoBestGame` is a marker and not a score, so it must not reach the text as a number.
    const std::string best = stats.BestGame() == Stats::NoBestGame ? "N/A" : std::to_string(stats.BestGame());

    OverallValues->SetText(
        Base::Format("{0}/{1} ({2:P2})\n{3:0.00}\n{4}", won, played, share, stats.AveragePlacement(), best));
    PerGameValues->SetText(Base::Format("{0:0.00}\n{1:0.00}\n{2:0.00}\n{3:0.00}", stats.AverageGamePointsTaken(),
                                        stats.AverageGamePointsGiven(), stats.AverageGameQOSTaken(),
                                        stats.AverageGameQOSGiven()));
    PerHandValues->SetText(
        Base::Format("{0:0.00}\n{1:0.00}", stats.AverageHandPointsTaken(), stats.AverageHandPointsGiven()));
}

void InfoMenuController::ShowStats() {
    using namespace Zarel::Ui;
    if (!inputEnabled)
        return;
    AnalyticsEvents::StatsViewed();
    // The statistics are activated before they fade in, as an inactive panel cannot be seen, and
    // the first panel is switched off only when it has faded out.
    ChangePanels(Do([this] { StatsScreen->SetActive(true); }) +
                 (FadeTo(*InfoScreen, FadeSeconds, 0) & Fade(*StatsScreen, FadeSeconds, 0, 1)) +
                 [this] { InfoScreen->SetActive(false); });
}

void InfoMenuController::HideStats() {
    using namespace Zarel::Ui;
    if (!inputEnabled)
        return;
    ChangePanels(Do([this] { InfoScreen->SetActive(true); }) +
                 (FadeTo(*InfoScreen, FadeSeconds, 1) & Fade(*StatsScreen, FadeSeconds, 1, 0)) +
                 [this] { StatsScreen->SetActive(false); });
}

// The credits fade while still hidden, and come in whole once the first panel has gone.
void InfoMenuController::ShowCredits() {
    using namespace Zarel::Ui;
    if (!inputEnabled)
        return;

    // The scroller goes back with its content, or the next drag would jump to where the last one ended.
    CreditsContent->GetComponentInParent<ScrollController>()->SetTargetPageY(0);
    Motor::Transform& content = CreditsContent->GetTransform();
    content.SetLocalPosition({content.LocalPosition().x, initialCreditsY, content.LocalPosition().z});
    // `HideCredits` leaves the credits faded to 0, so they must be brought back to 1 before they
    // are activated, or they would come up invisible.
    ChangePanels((FadeTo(*InfoScreen, FadeSeconds, 0) & FadeTo(*CreditsScreen, FadeSeconds, 1)) + [this] {
        InfoScreen->SetActive(false);
        CreditsScreen->SetActive(true);
    });
}

void InfoMenuController::HideCredits() {
    using namespace Zarel::Ui;
    if (!inputEnabled)
        return;
    // The flag tested above means that no panel change is under way, so this cannot drop the step
    // that opens `inputEnabled` again. It must stay before `ChangePanels`, whose steps it would
    // otherwise remove.
    Queue->RemoveAllActions();
    ChangePanels(Do([this] { InfoScreen->SetActive(true); }) +
                 (FadeTo(*InfoScreen, FadeSeconds, 1) & Fade(*CreditsScreen, FadeSeconds, 1, 0)) +
                 [this] { CreditsScreen->SetActive(false); });
}

void InfoMenuController::ChangePanels(const Zarel::Ui::ActionPtr& steps) {
    // Shut before the steps are queued, so a second tap in the same frame is refused.
    inputEnabled = false;
    Queue->AddAction(steps + [this] { inputEnabled = true; });
}

void InfoMenuController::ResetStats() {
    if (!inputEnabled)
        return;
    Ask("Are you sure you want to reset all statistics?", [this] {
        // Reset first, then load: the other way round the boxes would keep the old figures.
        Stats::Instance().Reset();
        LoadStatsText();
    });
}

void InfoMenuController::ShowPrivacy() {
    Choices::OpenLink("PrivacyPolicyUrl");
}
