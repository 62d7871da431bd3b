#pragma once

namespace Zarel::Content {

/// Makes the start-up loaders known to scenes and templates.
void RegisterTypes();

}  // namespace Zarel::Content
