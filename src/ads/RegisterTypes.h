#pragma once

namespace Zarel::Ondrel {

/// The advertising layer's scene components: the networks' receivers, the house-ad point and the displayer on a house
/// ad.
void RegisterAdTypes();

}  // namespace Zarel::Ondrel
