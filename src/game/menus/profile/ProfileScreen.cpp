/*
 * Fills a screen with rows as it starts. The subject chooses which catalogue is joined with the
 * local profile into a list of entries, and each entry then becomes an instance of the row
 * template on one of the pages. Apart from that, the profile's requests are wired to open such a
 * screen from the menu on screen.
 */
#include "game/menus/profile/ProfileScreen.h"

#include "base/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/menus/profile/ProfileRow.h"
#include "game/services/Achievements.h"
#include "game/services/Leaderboards.h"
#include "platform/LocalProfile.h"

namespace {

// If no menu is on screen, the request is dropped.
void OpenOverCurrentMenu(std::string_view screen) {
    for (const auto& menu : Motor::Scene::Instance().FindComponents<MenuController>())
        if (menu->OnScreen)
            menu->GotoMenu(Motor::Resources::Require<Motor::Template>(screen));
}

std::vector<ProfileRow::Entry> AchievementEntries() {
    std::vector<ProfileRow::Entry> entries;
    for (const auto& achievement : Achievements::All)
        entries.push_back({achievement.Name, achievement.Description, std::to_string(achievement.Points) + " points",
                           Platform::LocalProfile::Instance().UnlockedAt(achievement.ID)});
    return entries;
}

std::vector<ProfileRow::Entry> LeaderboardEntries() {
    std::vector<ProfileRow::Entry> entries;
    for (const auto& board : Leaderboards::All) {
        const auto best = Platform::LocalProfile::Instance().BestScore(board.ID);
        // A best score of zero or less counts as none, so the row shows 0 and no date.
        if (best && best->Value > 0)
            entries.push_back({board.Name, board.Description, std::to_string(best->Value), best->Reached});
        else
            entries.push_back({board.Name, board.Description, "0", std::nullopt});
    }
    return entries;
}

}  // namespace

void Describe(Base::TypeBuilder<ProfileScreen::Subject>& type) {
    type.Enumerators({"Achievements", "Leaderboards"});
}

void ProfileScreen::Describe(Base::TypeBuilder<ProfileScreen>& type) {
    using Base::Audience;
    type.Extends<MenuController>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Shows", &ProfileScreen::Shows)
        .Field("Pages", &ProfileScreen::Pages)
        .Field("Row", &ProfileScreen::Row)
        .Field("RowHeight", &ProfileScreen::RowHeight);
}

// The handlers capture nothing and so depend on no screen. Each call adds another pair, so one
// call is enough.
void ProfileScreen::ListenToProfile() {
    Platform::LocalProfile& profile = Platform::LocalProfile::Instance();
    profile.AchievementsRequested += [] { OpenOverCurrentMenu("menus/profile/Achievements"); };
    profile.LeaderboardsRequested += [] { OpenOverCurrentMenu("menus/profile/Leaderboards"); };
}

void ProfileScreen::Start() {
    const auto entries = Shows == Subject::Achievements ? AchievementEntries() : LeaderboardEntries();
    for (std::size_t index = 0; const ProfileRow::Entry& entry : entries) {
        // Shares the entries out evenly and in order: with five entries and two pages the indices
        // are 0, 0, 0, 1, 1. Without entries the loop does not run, so nothing is divided by zero.
        Motor::SceneObject& page = *Pages.at(index++ * Pages.size() / entries.size());
        // Counted before the new row joins the page: at a height of 2, the third row hangs at -4.
        // Anything else already below the page would push the rows down too.
        const float y = -RowHeight * static_cast<float>(page.ChildCount());
        Motor::SceneObject& row = Motor::Instantiate(Row, page);
        row.GetTransform().SetLocalPosition({0, y, 0});
        row.GetComponent<ProfileRow>()->Show(entry);
    }
}
