#pragma once

#include "tournament/Response.h"
#include "tournament/SessionObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

class Tournament;

/// One entry of a ranking, made fresh by each answer that carries it.
///
/// The tournament is held weakly, since a tournament holds its own scores; a score list holds it for its rows.
class Score : public SessionObject {
public:
    std::int64_t Value = 0;
    std::string Name;

    std::shared_ptr<Rallyhub::Tournament> Tournament() const { return tournament.lock(); }
    void SetTournament(const std::shared_ptr<Rallyhub::Tournament>& value) { tournament = value; }

    virtual bool IsLocalPlayerScore() const = 0;

protected:
    explicit Score(RallyhubSession& session) : SessionObject(session) {}

private:
    std::weak_ptr<Rallyhub::Tournament> tournament;
};

}  // namespace Zarel::Ondrel::Rallyhub
