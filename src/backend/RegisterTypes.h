#pragma once

namespace Zarel::Ondrel {

/// Makes the backend client's components known to templates and to the rest of reflection.
void RegisterTypes();

}  // namespace Zarel::Ondrel
