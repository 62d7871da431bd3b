#include "game/records/StatsRecorder.h"

#include "engine/core/Log.h"
#include "game/records/Stats.h"
#include "game/services/Achievements.h"

void StatsRecorder::HumanDealt(const CardList& hand) {
    Motor::Log::Guard([&] { Stats::Instance().HumanDealt(hand); });
}

void StatsRecorder::HumanBrokeHearts(int trickNumber) {
    constexpr int SecondTrick = 1;
    Motor::Log::Guard([&] {
        Achievements::Unlock(Achievements::BreakHearts);
        if (trickNumber <= SecondTrick)
            Achievements::Unlock(Achievements::EarlyBird);
    });
}

void StatsRecorder::FinishHand(const HeartsGame& game) {
    Motor::Log::Guard([&] { Stats::Instance().FinishHand(game); });
}

void StatsRecorder::FinishGame(const HeartsGame& game) {
    Motor::Log::Guard([&] { Stats::Instance().FinishGame(game, /*completed=*/true); });
}
