/*
 * Passes an unlock on in one step, with no partial progress and no record kept here, so a caller
 * that wants the points counted once must check before it calls.
 */
#include "game/services/Achievements.h"

#include "engine/core/Log.h"
#include "game/records/Stats.h"
#include "platform/GameServicesClient.h"

#include <fmt/core.h>

void Achievements::Unlock(const Achievement& achievement) {
    using Platform::GameServicesClient;
    Motor::Log::Info(fmt::format("Unlocking {} for {} points", achievement.ID, achievement.Points));
    GameServicesClient::Instance().ReportProgress(achievement.ID, GameServicesClient::FullProgress);
    Stats::Instance().GainPoints(achievement.Points);
}

void Achievements::Show() {
    Platform::GameServicesClient::Instance().ShowAchievements();
}
