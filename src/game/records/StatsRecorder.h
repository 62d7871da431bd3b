#pragma once

#include "game/rules/GameRecorder.h"

/// The recorder of a game that counts: it passes everything on to the statistics and the achievements. Whatever goes
/// wrong there is logged, and the game goes on.
class StatsRecorder final : public GameRecorder {
public:
    static void Install() { Base::Services::Emplace<GameRecorder, StatsRecorder>(); }

    void HumanDealt(const HeartsGame& game, const CardList& hand) override;
    void HumanBrokeHearts(const HeartsGame& game) override;
    void FinishHand(const HeartsGame& game) override;
    void FinishGame(const HeartsGame& game) override;
};
