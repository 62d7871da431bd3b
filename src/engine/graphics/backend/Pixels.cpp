/*
 * Fits one size inside another, centred and in whole pixels; an empty size gives an empty
 * rectangle.
 */
#include "engine/graphics/backend/Pixels.h"

#include <algorithm>
#include <cmath>

namespace Motor {

PixelRect Letterbox(PixelSize content, PixelSize output) {
    if (content.Empty() || output.Empty())
        return {};
    // The tighter side decides: 1600 by 900 in 800 by 600 scales by 0.5 to 800 by 450, at Y 75.
    const double scale = std::min(1.0 * output.Width / content.Width, 1.0 * output.Height / content.Height);
    const auto width = static_cast<int>(std::lround(content.Width * scale));
    const auto height = static_cast<int>(std::lround(content.Height * scale));
    return {(output.Width - width) / 2, (output.Height - height) / 2, width, height};
}

}  // namespace Motor
