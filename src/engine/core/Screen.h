#pragma once

#include "engine/core/Math.h"

/// The logical screen, in pixels from its bottom left. It keeps its size however the window is resized.
namespace Motor::Screen {

inline constexpr int DefaultWidth = 1280;
inline constexpr int DefaultHeight = 720;
inline constexpr float DefaultDpi = 160;

int Width();
int Height();
Vector2 Size();
float Dpi();

/// For the host and for tests, before anything is laid out. Raises `RangeError` unless all are positive.
void Configure(int width, int height, float dpi = DefaultDpi);

}  // namespace Motor::Screen
