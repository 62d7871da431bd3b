#pragma once

#include "tournament/Score.h"

#include <cstdint>

namespace Zarel::Ondrel::Rallyhub {

/// A clan's entry in a ranking.
class ClanScore : public Score {
public:
    explicit ClanScore(RallyhubSession& session) : Score(session) {}

    std::uint64_t ClanID = 0;
    std::int32_t Rank = 0;
    std::int32_t RankChange = 0;

    /// Whether it is the clan of the local player in the score's tournament.
    bool IsLocalPlayerScore() const override;
};

}  // namespace Zarel::Ondrel::Rallyhub
