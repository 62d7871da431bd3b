#include "backend/RegisterTypes.h"

#include "backend/OndrelBehaviour.h"
#include "base/Reflection.h"

namespace Zarel::Ondrel {

void RegisterTypes() {
    Base::TypeRegistry::Instance().Add<OndrelBehaviour>();
}

}  // namespace Zarel::Ondrel
