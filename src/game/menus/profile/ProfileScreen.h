#pragma once

#include "game/menus/MenuController.h"

#include <vector>

/// One of the two screens of the desktop's game services, which list what the local profile holds.
class ProfileScreen final : public MenuController {
public:
    enum class Subject { Achievements, Leaderboards };

    static void Describe(Base::TypeBuilder<ProfileScreen>& type);

    /// From now on the profile's requests lead from the menu on screen to these screens.
    static void ListenToProfile();

    Subject Shows = Subject::Achievements;
    std::vector<Motor::Ref<Motor::SceneObject>>
        Pages;  ///< The rows are shared among them, and hang from their origins.
    std::shared_ptr<Motor::Template> Row;
    float RowHeight = 2;

private:
    void Start() override;
};

void Describe(Base::TypeBuilder<ProfileScreen::Subject>& type);
