#pragma once

#include "base/reflection/Forward.h"
#include "engine/core/Math.h"

namespace Motor {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

enum class TextAlignment { Left, Center, Right };

/// Three times the row from the top, plus the column from the left.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

void Describe(Base::TypeBuilder<FontStyle>& type);
void Describe(Base::TypeBuilder<TextAlignment>& type);
void Describe(Base::TypeBuilder<TextAnchor>& type);

/// The anchor's point in a box, as fractions from the bottom left.
Vector2 FractionsOf(TextAnchor anchor);

}  // namespace Motor
