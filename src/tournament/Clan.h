#pragma once

#include "tournament/SessionObject.h"

#include <cstdint>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

/// A team of players. The application's clan factory makes them.
class Clan : public SessionObject {
public:
    Clan(RallyhubSession& session, std::uint64_t clanID, std::string name)
        : SessionObject(session), ClanID(clanID), Name(std::move(name)) {}

    std::uint64_t ClanID;
    std::string ClanData;
    std::string Name;
};

}  // namespace Zarel::Ondrel::Rallyhub
