#include "ads/bridges/PluginBridge.h"

#include "backend/Ondrel.h"
#include "base/Services.h"

#include <string>

namespace Zarel::Ondrel {
namespace {

class AbsentPluginObject final : public PluginObject {
public:
    void Call(std::string_view /*method*/, const std::vector<Base::Variant>& /*arguments*/) override {}
    bool CallBool(std::string_view /*method*/) override { return false; }
};

class AbsentPluginBridge final : public PluginBridge {
public:
    std::unique_ptr<PluginObject> NewObject(std::string_view className) override {
        Ondrel::LogVerbose("There is no plug-in class " + std::string(className) + " here; its calls do nothing");
        return std::make_unique<AbsentPluginObject>();
    }
};

}  // namespace

PluginBridge& PluginBridge::Instance() {
    return Base::Services::Get<PluginBridge>();
}

std::unique_ptr<PluginBridge> PluginBridge::CreateDefault() {
    return std::make_unique<AbsentPluginBridge>();
}

}  // namespace Zarel::Ondrel
