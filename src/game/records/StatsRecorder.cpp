/*
 * Passes each event of a game on to the one `Stats` instance inside a guard, so that an exception
 * there can't cut short the play or the scoring that reported it.
 */
#include "game/records/StatsRecorder.h"

#include "engine/core/Log.h"
#include "game/records/Stats.h"

void StatsRecorder::HumanDealt(const HeartsGame& game, const CardList& hand) {
    Motor::Log::Guard([&] { Stats::Instance().HumanDealt(game, hand); });
}

void StatsRecorder::HumanBrokeHearts(const HeartsGame& game) {
    Motor::Log::Guard([&] { Stats::Instance().HumanBrokeHearts(game); });
}

void StatsRecorder::FinishHand(const HeartsGame& game) {
    Motor::Log::Guard([&] { Stats::Instance().FinishHand(game); });
}

void StatsRecorder::FinishGame(const HeartsGame& game) {
    // Always completed, because a game calls this only when a total has ended it.
    Motor::Log::Guard([&] { Stats::Instance().FinishGame(game, /*completed=*/true); });
}
