#pragma once

#include "engine/core/Math.h"

namespace Motor {

/// An upright rectangle, from its corner with the lowest coordinates.
struct Rect {
    static void Describe(Base::TypeBuilder<Rect>& type);

    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }

    /// The low edges belong to the rectangle, the high ones do not.
    bool Contains(Vector2 point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }

    bool Overlaps(const Rect& other) const {
        return other.Max().x > X && other.X < Max().x && other.Max().y > Y && other.Y < Max().y;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace Motor
