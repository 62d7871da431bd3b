#pragma once

#include <string>
#include <vector>

namespace Motor {

/// The names of the sorting layers, back to front. The scene that knows them sets them, once.
class SortingLayers {
public:
    static constexpr const char* Default = "Default";

    static SortingLayers& Instance();

    std::vector<std::string> Names{Default};

    /// Where the layer comes in the drawing order. An unknown name counts as "Default", or else as the rearmost.
    int IndexOf(std::string_view name) const;
};

}  // namespace Motor
