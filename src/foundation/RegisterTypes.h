#pragma once

namespace Zarel::Util {

/// Makes the foundation's components and stored classes known to templates and to the rest of reflection.
void RegisterTypes();

}  // namespace Zarel::Util
