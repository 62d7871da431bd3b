/*
 * Adds three component types to the one shared type registry in a single call.
 */
#include "backend/RegisterTypes.h"

#include "backend/OndrelBehaviour.h"
#include "backend/inbox/InboxDisplayer.h"
#include "base/Reflection.h"

namespace Zarel::Ondrel {

void RegisterTypes() {
    Base::TypeRegistry::Instance().Add<OndrelBehaviour, InboxDisplayer, InboxMessageDisplayer>();
}

}  // namespace Zarel::Ondrel
