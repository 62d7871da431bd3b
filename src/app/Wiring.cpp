#include "app/Wiring.h"

#include "content/ReachabilityChecker.h"
#include "content/RegisterTypes.h"
#include "content/WWWCache.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "foundation/RegisterTypes.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "game/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace App {

std::string_view Wiring::Version() {
    return QUIB_VERSION;
}

void Wiring::Install() {
    NameApplication();
    RegisterTypes();
    ConnectStartup();
}

void Wiring::Start() {
    Motor::Scene::Instance().Load("Start");
}

void Wiring::NameApplication() {
    Motor::Application& application = Motor::Application::Instance();
    application.ProductName = ProductName;
    application.Identifier = "com.brisvalesoftware.hearts";
    application.Version = Version();
}

void Wiring::RegisterTypes() {
    Motor::RegisterTypes();
    Zarel::Util::RegisterTypes();
    Zarel::Content::RegisterTypes();
    Zarel::Ui::RegisterTypes();
    RegisterGameTypes();
}

void Wiring::ConnectStartup() {
    using namespace Zarel::Util;
    StartupHooks& hooks = StartupHooks::Instance();
    hooks.ClearURLCache = &WWWCache::ClearCache;
    hooks.CheckReachability = [] { ReachabilityChecker::Instance().CheckNow(); };
}

}  // namespace App
