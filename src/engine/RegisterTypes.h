#pragma once

namespace Motor {

/// Makes the engine's components, values and assets known to templates and to the rest of reflection.
void RegisterTypes();

}  // namespace Motor
