/*
 * Keeps one id per network in a small vector, searched linearly, and tracks which network is the
 * main one.
 */
#include "tournament/SocialNetworkIDs.h"

#include <algorithm>

namespace Zarel::Ondrel::Rallyhub {

SocialNetworkIDs::Pairs::const_iterator SocialNetworkIDs::Position(SocialNetwork network) const {
    return std::ranges::find(pairs, network, &Pairs::value_type::first);
}

std::optional<std::string> SocialNetworkIDs::Find(SocialNetwork network) const {
    const auto found = Position(network);
    return found == pairs.end() ? std::nullopt : std::optional(found->second);
}

void SocialNetworkIDs::Set(SocialNetwork network, std::string id, bool isMain) {
    if (isMain && !main)
        main = network;
    // Replacing an id keeps its place in the order. The index is needed because Position returns a
    // const iterator.
    if (const auto found = Position(network); found != pairs.end())
        pairs[found - pairs.begin()].second = std::move(id);
    else
        pairs.emplace_back(network, std::move(id));
}

bool SocialNetworkIDs::Remove(SocialNetwork network) {
    const auto found = Position(network);
    if (found == pairs.end())
        return false;
    // No other network is promoted; the next Set with isMain fills the empty place.
    if (main == network)
        main.reset();
    pairs.erase(found);
    return true;
}

}  // namespace Zarel::Ondrel::Rallyhub
