/*
 * Maps each redemption result to a title and a message for the player. Both functions return views
 * of string literals, which stay valid for the whole run.
 */
#include "saving/promo/PromoCodeResult.h"

namespace Zarel::Saving::PromoCodeResultExtensions {

std::string_view GetErrorTitle(PromoCodeResult result) {
    switch (result) {
    // Success is no error and has an empty title, though `GetErrorMessage` does give it a text.
    case PromoCodeResult::Success: return "";
    case PromoCodeResult::AlreadyRedeemedLocally:
    case PromoCodeResult::AlreadyRedeemedRemote: return "Code Used";
    // `PromoCodeRedeemer` also answers this when it has no game or no list of codes.
    case PromoCodeResult::Unavailable: return "Connection Error";
    case PromoCodeResult::InvalidCode: return "Invalid Code";
    case PromoCodeResult::Inactive: return "Inactive Code";
    case PromoCodeResult::Expired: return "Expired Code";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Error";
}

std::string_view GetErrorMessage(PromoCodeResult result) {
    switch (result) {
    case PromoCodeResult::Success: return "Success";
    case PromoCodeResult::AlreadyRedeemedLocally: return "You already redeemed this code.";
    case PromoCodeResult::AlreadyRedeemedRemote: return "This code has already been redeemed.";
    case PromoCodeResult::Unavailable:
        return "The code could not be redeemed. Check your internet connection and try again.";
    case PromoCodeResult::InvalidCode: return "The code is invalid. Check spelling and try again.";
    case PromoCodeResult::Inactive: return "This code is currently inactive, but will activate soon.";
    case PromoCodeResult::Expired: return "This code has passed its expiration date.";
    }
    return "An unknown error occurred trying to redeem the code.";
}

}  // namespace Zarel::Saving::PromoCodeResultExtensions
