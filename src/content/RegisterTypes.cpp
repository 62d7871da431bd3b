/*
 * Adds the start-up types, two from `Util` and one from `Ui`, to the shared `TypeRegistry`.
 */
#include "content/RegisterTypes.h"

#include "base/Reflection.h"
#include "content/startup/LoadMainScreen.h"
#include "content/startup/SimpleSceneLoader.h"

namespace Zarel::Content {

void RegisterTypes() {
    Base::TypeRegistry::Instance().Add<Util::LoadMainAssets, Util::LoadMainScreen, Ui::SimpleSceneLoader>();
}

}  // namespace Zarel::Content
