#pragma once

#include <string_view>

namespace Zarel::Saving {

enum class PromoCodeResult {
    Success,
    AlreadyRedeemedLocally,
    AlreadyRedeemedRemote,
    Unavailable,
    InvalidCode,
    Inactive,
    Expired,
};

/// What to tell the player.
namespace PromoCodeResultExtensions {

std::string_view GetErrorTitle(PromoCodeResult result);
std::string_view GetErrorMessage(PromoCodeResult result);

}  // namespace PromoCodeResultExtensions
}  // namespace Zarel::Saving
