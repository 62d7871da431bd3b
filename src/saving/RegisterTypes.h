#pragma once

namespace Zarel::Saving {

/// Makes the saved classes known to reflection, with their creation rules. Call it before anything is saved or loaded.
void RegisterTypes();

}  // namespace Zarel::Saving
