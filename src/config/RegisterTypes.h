#pragma once

namespace Zarel::Config {

/// Makes icon templates loadable and item definitions visible to the console.
void RegisterTypes();

}  // namespace Zarel::Config
