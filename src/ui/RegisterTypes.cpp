#include "ui/RegisterTypes.h"

#include "base/Reflection.h"
#include "ui/actions/ActionRunner.h"
#include "ui/cameras/AreaCamera.h"
#include "ui/cameras/ClippingRect.h"
#include "ui/util/DisableObjectForPlatform.h"
#include "ui/util/SelectParentOnSelect.h"

namespace Zarel::Ui {

void RegisterTypes() {
    auto& registry = Base::TypeRegistry::Instance();
    registry.Add<ActionRunner>();
    registry.Add<AreaCamera, ClippingRect>();
    registry.Add<DisableObjectForPlatform, Util::SelectParentOnSelect>();
}

}  // namespace Zarel::Ui
