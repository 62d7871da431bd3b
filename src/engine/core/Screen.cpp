/*
 * Keeps the logical screen's size and density in one record held as a service, which Configure
 * replaces whole and the getters read afresh on each call.
 */
#include "engine/core/Screen.h"

#include "base/Errors.h"
#include "base/Services.h"

namespace Motor::Screen {
namespace {

struct Metrics {
    int Width = DefaultWidth;
    int Height = DefaultHeight;
    float Dpi = DefaultDpi;
};

}  // namespace

int Width() {
    return Base::Services::Get<Metrics>().Width;
}

int Height() {
    return Base::Services::Get<Metrics>().Height;
}

Vector2 Size() {
    return {Width(), Height()};
}

float Dpi() {
    return Base::Services::Get<Metrics>().Dpi;
}

void Configure(int width, int height, float dpi) {
    // Testing !(dpi > 0) instead of dpi <= 0 refuses a NaN density too.
    if (width <= 0 || height <= 0 || !(dpi > 0))
        throw Base::RangeError("The screen's size and density must be positive");
    Base::Services::Get<Metrics>() = {width, height, dpi};
}

}  // namespace Motor::Screen
