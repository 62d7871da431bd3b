#pragma once

#include "base/reflection/Forward.h"

#include <string>

namespace Zarel::Saving {

/// The account that a save game is linked to.
struct IdentityData {
    static void Describe(Base::TypeBuilder<IdentityData>& type);

    std::string Provider;      ///< The identity provider's key.
    std::string ID;            ///< Empty if the game is linked to no account.
    std::string IdentityName;  ///< What the player knows the account as.

    std::string ToString() const;
    bool operator==(const IdentityData&) const = default;
};

}  // namespace Zarel::Saving
