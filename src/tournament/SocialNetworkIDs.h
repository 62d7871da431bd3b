#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// 0 is no network: the wire's lists end with it.
enum class SocialNetwork : std::int32_t { Facebook = 1, GooglePlus = 2, GameCenter = 3, ActivePlatform = 2 };

/// A player's ids on social networks, in the order they were first set, and the one that is the main one. Entries
/// are added or replaced, and the first network marked main stays so.
class SocialNetworkIDs {
public:
    using Pairs = std::vector<std::pair<SocialNetwork, std::string>>;

    bool Has(SocialNetwork network) const { return Position(network) != pairs.end(); }
    std::size_t Count() const { return pairs.size(); }
    const Pairs& All() const { return pairs; }
    std::optional<std::string> Find(SocialNetwork network) const;
    std::optional<SocialNetwork> Main() const { return main; }

    void Set(SocialNetwork network, std::string id, bool isMain);
    bool Remove(SocialNetwork network);

private:
    Pairs::const_iterator Position(SocialNetwork network) const;

    Pairs pairs;
    std::optional<SocialNetwork> main;
};

}  // namespace Zarel::Ondrel::Rallyhub
