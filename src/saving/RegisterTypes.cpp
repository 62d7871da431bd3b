#include "saving/RegisterTypes.h"

#include "base/Reflection.h"
#include "saving/results/Error.h"
#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving {

void RegisterTypes() {
    Base::TypeRegistry::Instance().Add<ReflectionSerializable, ErrorCode>();
}

}  // namespace Zarel::Saving
