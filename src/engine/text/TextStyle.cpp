/*
 * Turns an anchor into fractions of a box: MiddleRight, 5, gives (2, 1) / 2 = (1, 0.5).
 */
#include "engine/text/TextStyle.h"

namespace Motor {

Vector2 FractionsOf(TextAnchor anchor) {
    if (anchor < TextAnchor::UpperLeft || anchor > TextAnchor::LowerRight)
        anchor = TextAnchor::UpperLeft;
    const int number = static_cast<int>(anchor);
    return Vector2(number % 3, 2 - number / 3) / 2.0f;
}

}  // namespace Motor
