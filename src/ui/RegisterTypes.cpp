#include "ui/RegisterTypes.h"

#include "base/Reflection.h"
#include "ui/actions/ActionRunner.h"

namespace Zarel::Ui {

void RegisterTypes() {
    auto& registry = Base::TypeRegistry::Instance();
    registry.Add<ActionRunner>();
}

}  // namespace Zarel::Ui
