/*
 * Looks up the shared quality object and switches its level; an index out of range leaves the old
 * level in force.
 */
#include "engine/graphics/Quality.h"

#include "base/Errors.h"
#include "base/Services.h"

namespace Motor {

Quality& Quality::Instance() {
    return Base::Services::Get<Quality>();
}

void Quality::SetLevel(int index) {
    if (index < 0 || index >= std::ssize(levels))
        throw Base::RangeError("There is no quality level " + std::to_string(index));
    level = index;
}

}  // namespace Motor
