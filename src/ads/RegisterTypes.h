#pragma once

namespace Zarel::Ondrel {

/// The advertising layer's scene components.
void RegisterAdTypes();

}  // namespace Zarel::Ondrel
