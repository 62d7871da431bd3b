#include "backend/client/AppVariation.h"

namespace Zarel::Ondrel::AppStoreExtensions {

std::string_view GetStoreName(AppStore store) {
    switch (store) {
    case AppStore::Google: return "google";
    case AppStore::Amazon: return "amazon";
    case AppStore::Generic: return "generic";
    case AppStore::Fuhu: return "fuhu";
    case AppStore::Apple: return "apple";
    }
    return "generic";
}

}  // namespace Zarel::Ondrel::AppStoreExtensions
