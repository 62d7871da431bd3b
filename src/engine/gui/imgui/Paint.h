#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <imgui.h>

namespace Motor::Im {

inline ImVec2 ToImGui(Vector2 point) {
    return {point.x, point.y};
}

/// With the opacity of the window being drawn.
inline ImU32 ToImGui(Color color) {
    return ImGui::GetColorU32(ImVec4(color.R, color.G, color.B, color.A));
}

inline Rect Inset(const Rect& area, float amount) {
    return {area.X + amount, area.Y + amount, area.Width - 2 * amount, area.Height - 2 * amount};
}

}  // namespace Motor::Im
