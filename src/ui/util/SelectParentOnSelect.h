#pragma once

#include "base/Reflection.h"
#include "engine/scene/Component.h"

namespace Zarel::Util {

/// A mark for scene editors: picking this object should pick its parent. It does nothing at run time.
class SelectParentOnSelect final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<SelectParentOnSelect>& type) {
        type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    }
};

}  // namespace Zarel::Util
