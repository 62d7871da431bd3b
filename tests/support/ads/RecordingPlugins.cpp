/*
 * Implements plug-in objects that write their calls into the list of the bridge that made them,
 * which keeps the order across objects, and installs a recording class for the Amazon network.
 */
#include "support/ads/RecordingPlugins.h"

namespace Testing {
namespace {

class RecordingPluginObject final : public Zarel::Ondrel::PluginObject {
public:
    RecordingPluginObject(RecordingPluginBridge& bridge, std::string className)
        : bridge(bridge), className(std::move(className)) {}

    void Call(std::string_view method, const std::vector<Base::Variant>& arguments) override {
        bridge.Calls.push_back({className, std::string(method), arguments});
    }

    bool CallBool(std::string_view method) override {
        // The question is noted like any other call, without arguments, before it is answered.
        Call(method, {});
        return bridge.Answer;
    }

private:
    // A reference, so the bridge must outlive the objects it made.
    RecordingPluginBridge& bridge;
    std::string className;
};

}  // namespace

std::unique_ptr<Zarel::Ondrel::PluginObject> RecordingPluginBridge::NewObject(std::string_view className) {
    ObjectsMade.emplace_back(className);
    return std::make_unique<RecordingPluginObject>(*this, std::string(className));
}

std::vector<std::string> RecordingPluginBridge::Methods() const {
    std::vector<std::string> methods;
    for (const Call& call : Calls)
        methods.push_back(call.Method);
    return methods;
}

RecordingAmazonAdManager& RecordingAmazonAdManager::Install() {
    auto amazon = std::make_shared<RecordingAmazonAdManager>();
    Zarel::Ondrel::AdNetworkClasses::Instance().Register(ClassName, amazon);
    // The local pointer ends here, so the reference lasts only while the registry holds the
    // object.
    return *amazon;
}

}  // namespace Testing
