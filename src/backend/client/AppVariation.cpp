/*
 * Translates a store value into the backend's name for it and into the address of an app's page
 * there. OpenStore builds on StorePageURL and does nothing when the store has no page.
 */
#include "backend/client/AppVariation.h"

#include "backend/Ondrel.h"
#include "engine/core/Application.h"
#include "foundation/system/ApplicationUtils.h"

namespace Zarel::Ondrel::AppStoreExtensions {

std::optional<std::string_view> GetStoreName(AppStore store) {
    switch (store) {
    case AppStore::Google: return "google";
    case AppStore::Amazon: return "amazon";
    case AppStore::Generic: return "generic";
    case AppStore::Fuhu: return "fuhu";
    case AppStore::Apple: return "apple";
    }
    // Reached when the value matches none of the cases, such as a number cast to the enumeration.
    return std::nullopt;
}

std::optional<std::string> StorePageURL(AppStore store, std::optional<std::string> identifier) {
    // An empty identifier counts as none, so both lead to this app's own page.
    if (identifier && identifier->empty())
        identifier.reset();
    const auto ownPackage = [&identifier] { return identifier.value_or(Motor::Application::Instance().Identifier); };
    switch (store) {
    case AppStore::Apple: {
        // Apple's pages go by the app's Apple ID and not by its package identifier, so the
        // fallback differs from that of the other stores.
        const Ondrel* const ondrel = Ondrel::Instance();
        const std::string id = identifier ? *identifier : ondrel ? ondrel->AppleID() : std::string();
        return "http://" + std::string(AppleStoreHost) + "/us/app/id" + id + "?mt=8";
    }
    case AppStore::Amazon: return "http://" + std::string(AmazonStoreHost) + "/gp/mas/dl/android?p=" + ownPackage();
    case AppStore::Google: return "market://details?id=" + ownPackage();
    case AppStore::Generic:
    case AppStore::Fuhu: break;
    }
    return std::nullopt;
}

void OpenStore(AppStore store, std::optional<std::string> identifier) {
    if (const std::optional<std::string> url = StorePageURL(store, std::move(identifier)))
        Util::ApplicationUtils::OpenURL(*url);
}

}  // namespace Zarel::Ondrel::AppStoreExtensions
