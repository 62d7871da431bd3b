/*
 * Wraps the asset loading of the base class in the steps of an app launch: hooks first, then the
 * movie, the bundles, a wait for the device's identifier and at last the scene. The hooks come
 * from one shared object, which must be filled in before StartLoad runs to have its full effect.
 */
#include "content/startup/LoadMainScreen.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "platform/MoviePlayer.h"

namespace Zarel::Util {

LoadMainScreen::Hooks& LoadMainScreen::Hooks::Instance() {
    return Base::Services::Get<Hooks>();
}

void LoadMainScreen::Describe(Base::TypeBuilder<LoadMainScreen>& type) {
    type.Extends<LoadMainAssets>().Constructible(Base::Audience::Templates);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("MovieName", &LoadMainScreen::MovieName)
        .Field("BackgroundColor", &LoadMainScreen::BackgroundColor)
        .Field("SceneName", &LoadMainScreen::SceneName);
}

Base::Task LoadMainScreen::StartLoad() {
    const Hooks& hooks = Hooks::Instance();
    if (hooks.CacheDeviceUIDNow)
        hooks.CacheDeviceUIDNow();
    Motor::Log::Info("Running on device");
    if (hooks.LogAppLaunch)
        hooks.LogAppLaunch();
    if (!MovieName.empty())
        Platform::MoviePlayer::Instance().PlayFullScreen(MovieName, BackgroundColor);

    // The base version also calls FinishedLoading(false), so that call comes before the wait below
    // and before the scene is loaded.
    const Base::Task loadAssets = LoadMainAssets::StartLoad();
    co_yield loadAssets;
    while (hooks.IsDeviceUIDKnown && !hooks.IsDeviceUIDKnown())
        co_yield Base::NextFrame{};

    // SceneName is read only after this message, so a component that changes it here still decides
    // which scene is loaded.
    Object().SendMessage("WillLoadInitialScene", Base::ObjectRef::To(*this));
    Motor::Scene::Instance().Load(SceneName);
}

}  // namespace Zarel::Util
