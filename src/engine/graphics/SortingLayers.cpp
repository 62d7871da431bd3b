/*
 * Turns a layer's name into its place in the one shared list, taking the first match.
 */
#include "engine/graphics/SortingLayers.h"

#include "base/Services.h"

#include <algorithm>

namespace Motor {

SortingLayers& SortingLayers::Instance() {
    return Base::Services::Get<SortingLayers>();
}

// With Back, Default, Front, an unknown name gives 1; without Default it gives 0.
int SortingLayers::IndexOf(std::string_view name) const {
    auto found = std::ranges::find(Names, name);
    if (found == Names.end())
        found = std::ranges::find(Names, Default);
    return found == Names.end() ? 0 : static_cast<int>(found - Names.begin());
}

}  // namespace Motor
