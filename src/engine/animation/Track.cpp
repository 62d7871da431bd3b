/*
 * Finds a track's value at a given time from the keys on either side, shaped by the later key's
 * easing.
 */
#include "engine/animation/Track.h"

#include <algorithm>

namespace Motor {
namespace {

float Eased(Track::Ease ease, float t) {
    constexpr float Overshoot = 1.70158f;  // Passes the goal by a tenth.
    const float left = 1 - t;
    switch (ease) {
    case Track::Ease::In: return t * t;
    case Track::Ease::Out: return 1 - left * left;
    case Track::Ease::Smooth: return t * t * (3 - 2 * t);
    case Track::Ease::Back: return 1 - left * left * ((Overshoot + 1) * left - Overshoot);
    // Holds the earlier key; the jump comes when the time reaches the later one.
    case Track::Ease::Step: return 0;
    default: return t;
    }
}

}  // namespace

Track::Value Track::At(float time) const {
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin())
        return next->Value;
    const Key& last = *std::prev(next);
    if (next == Keys.end())
        return last.Value;
    // Between keys at 1 and 3, time 1.5 gives 0.25, which `In` turns into 0.0625. `Back` exceeds
    // 1, hence the unclamped interpolation.
    const float share = Eased(next->Ease, InverseLerp(last.Time, next->Time, time));
    return {LerpUnclamped(last.Value.Numbers, next->Value.Numbers, share), last.Value.Other};
}

}  // namespace Motor
