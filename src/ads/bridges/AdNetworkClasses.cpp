#include "ads/bridges/AdNetworkClasses.h"

#include "base/Services.h"

namespace Zarel::Ondrel {

AdNetworkClasses& AdNetworkClasses::Instance() {
    return Base::Services::Get<AdNetworkClasses>();
}

void AdNetworkClasses::Register(std::string name, std::shared_ptr<AdNetworkClass> networkClass) {
    classes[std::move(name)] = std::move(networkClass);
}

std::shared_ptr<AdNetworkClass> AdNetworkClasses::Find(std::string_view name) const {
    const auto found = classes.find(name);
    return found != classes.end() ? found->second : nullptr;
}

}  // namespace Zarel::Ondrel
