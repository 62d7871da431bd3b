#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Ondrel {

/// The store that a build is made for.
enum class AppStore { Google = 0, Amazon = 1, Generic = 2, Fuhu = 3, Apple = 4 };

namespace AppStoreExtensions {

/// The store's name as the backend knows it; none for a value that names no store.
std::optional<std::string_view> GetStoreName(AppStore store);

/// The web hosts of the two stores whose pages are web links.
inline constexpr std::string_view AppleStoreHost = "itunes.apple.com";
inline constexpr std::string_view AmazonStoreHost = "www.amazon.com";

/// The address of an app's page in the store; without an identifier, this app's. None for a store without pages.
std::optional<std::string> StorePageURL(AppStore store, std::optional<std::string> identifier);
/// Opens that page, if there is one.
void OpenStore(AppStore store, std::optional<std::string> identifier);

}  // namespace AppStoreExtensions

/// Which build this is, as the backend tells builds apart. Fixed for the run.
struct AppVariation {
    AppVariation() = default;
    AppVariation(std::string appID, std::string buildType, AppStore storeType, std::int16_t appVariationID)
        : AppName(std::move(appID)), Build(std::move(buildType)), Store(storeType), AppVariationID(appVariationID) {}

    std::string AppName;
    std::string Build;
    AppStore Store = AppStore::Google;
    std::int16_t AppVariationID = 0;  ///< Goes into the header of every request.
};

}  // namespace Zarel::Ondrel
