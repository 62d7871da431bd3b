/*
 * Works out how one direction of a scroller moves: under the finger, after its release and at the
 * edges. A drag runs from BeginDrag through DraggedBy to ReleasePaged or ReleaseFree, which choose
 * the speed or target for the frames that follow. StepPaged and StepFree update speed, target and
 * snap-back state but hand the new position back, and it takes effect once the caller passes it to
 * MoveTo. OnSnapBack decides between travelling by Velocity and easing onto TargetPage.
 */
#include "ui/scrolling/ScrollAxis.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zarel::Ui {
namespace {

using enum ScrollControllerEdgeBehavior;

constexpr float LinearDecayFactor = 50;
constexpr float ExtraLinearDecayPerUnitOutOfRange = 5000;
constexpr float MaxPageSpeed = 3;  ///< In pages a second.
constexpr float NoiseScrollSpeed = 1.0f / 3;
constexpr float LandingDistance = 0.125f;

/// Easing covers 99 % of the way in each second.
float EasedShare(float seconds) {
    // The shares compound, so the frame rate does not matter: two steps of half a second cover 90
    // % of what is left each time, 99 % together.
    return 1 - std::pow(0.01f, seconds);
}

}  // namespace

void Describe(Base::TypeBuilder<ScrollControllerEdgeBehavior>& type) {
    type.Enumerators({"Stop", "Rubberband", "Wrap"});
}

float ScrollAxis::Shown() const {
    if (PageCount <= 0)
        return 0;
    const float inRange = std::clamp(Position, 0.0f, LastPage());
    switch (Edge) {
    case Rubberband: return inRange + (Position - inRange) / 2;
    case Wrap: return Position + WrapShift();
    default: return inRange;
    }
}

// The inverse of Shown for a rubber band: with three pages, a raw 2.4 shows as 2.2, and 2.2 gives
// back 2.4. The other edges clamp, so a wrapping axis does not go round here.
float ScrollAxis::RawFor(float shown) const {
    const float inRange = std::clamp(shown, 0.0f, LastPage());
    return Edge == Rubberband && PageCount > 0 ? inRange + (shown - inRange) * 2 : inRange;
}

int ScrollAxis::IndexAt(float position) const {
    return Base::TruncateSaturating(std::clamp(position + 0.5f, 0.0f, LastPage()));
}

bool ScrollAxis::NearTarget() const {
    return std::abs(Position - static_cast<float>(TargetPage)) < 2 / PageSize;
}

void ScrollAxis::MoveTo(float raw) {
    Position = raw;
    // The target goes round with the position, so the way left stays the same: with three pages,
    // 2.6 heading for 3 becomes -0.4 heading for 0. This must precede the folding of Position,
    // after which the shift is zero.
    if (PageCount > 0 && Edge == Wrap)
        TargetPage = Base::WrappingAdd(TargetPage, Base::TruncateSaturating(WrapShift()));
    if (PageCount <= 0 || Edge != Rubberband)
        Position = Shown();
}

void ScrollAxis::Retarget(int page) {
    StartPageIndex = Base::WrappingAdd(StartPageIndex, Base::WrappingSubtract(page, TargetPage));
    TargetPage = page;
}

void ScrollAxis::UseUnitPages() {
    // Three pages of 320 units become 641 of one unit, so the last still lies at 640. PageSize
    // must change last, since the other lines convert with it.
    if (PageCount > 0)
        PageCount = Base::RoundSaturating(LastPage() * PageSize + 1);
    TargetPage = Base::RoundSaturating(static_cast<float>(TargetPage) * PageSize);
    Position *= PageSize;
    StartPosition *= PageSize;
    PageSize = 1;
}

void ScrollAxis::BeginDrag() {
    StartPosition = Position;
    StartPageIndex = IndexAt(Position);
}

float ScrollAxis::DraggedBy(float distance) const {
    return Allowed ? StartPosition - distance / PageSize : StartPosition;
}

void ScrollAxis::ReleasePaged(float velocity) {
    Velocity = Allowed ? velocity : 0;
    if (!Allowed)
        return;

    // However fast, a flick counts for half a page, so that it turns one page at most.
    const float aim = Position + std::clamp(velocity / PageSize, -0.5f, 0.5f);
    // A wrapping axis may aim outside the range, for MoveTo to fold later: from 2.4 of three
    // pages, a fast flick aims at 2.9 and gives page 3. IndexAt would stop it at 2.
    TargetPage = Edge == Wrap && PageCount > 0 ? Base::TruncateSaturating(std::floor(aim + 0.5f)) : IndexAt(aim);
    OnSnapBack = TargetPage == StartPageIndex;
    if (OnSnapBack)
        return;

    // The speed points to the target even if the finger last moved the other way, and is then half
    // a page a second. A slow release turns the page at one page a second.
    const float direction = TargetPage > StartPageIndex ? 1 : -1;
    const bool flicked = std::abs(velocity) >= NoiseScrollSpeed;
    Velocity = direction * (flicked ? std::max(direction * velocity, PageSize / 2) : PageSize);
}

void ScrollAxis::ReleaseFree(float velocity) {
    OnSnapBack = false;
    Velocity = Allowed && std::abs(velocity) >= NoiseScrollSpeed ? velocity : 0;
}

ScrollAxis::Motion ScrollAxis::StepPaged(float seconds) {
    if (!Allowed || PageCount <= 0)
        return {Position, false};

    const auto target = static_cast<float>(TargetPage);
    if (OnSnapBack) {
        const float remaining = target - Position;
        const bool lands = std::abs(remaining * PageSize) <= LandingDistance;
        return {lands ? target : Position + remaining * EasedShare(seconds), remaining != 0};
    }
    const float step = std::clamp(Velocity / PageSize, -MaxPageSpeed, MaxPageSpeed) * seconds;
    const float beyondTarget = Position + step - (target + 0.05f * step * seconds);
    // Once a step has passed the target, easing takes over and brings the content back onto it.
    OnSnapBack = beyondTarget * step > 0;
    return {Position + step, step != 0};
}

ScrollAxis::Motion ScrollAxis::StepFree(float seconds, float tolerance) {
    if (PageCount <= 0)
        return {0, false};
    if (!OnSnapBack)
        return Coast(seconds, tolerance / PageSize);

    const auto target = static_cast<float>(TargetPage);
    const float next = Position + (target - Position) * EasedShare(seconds);
    return {next, std::abs(next - target) > tolerance / PageSize};
}

float ScrollAxis::LastPage() const {
    return static_cast<float>(std::max(PageCount, 1) - 1);
}

/// The whole rounds of pages that bring the position to within half a page of the ends.
float ScrollAxis::WrapShift() const {
    // PageCount must be positive here, which both callers check first.
    const auto round = static_cast<float>(PageCount);
    const float excess = Position - std::clamp(Position, -0.5f, round - 0.5f);
    return -std::copysign(std::ceil(std::abs(excess) / round) * round, excess);
}

ScrollAxis::Motion ScrollAxis::Coast(float seconds, float tolerance) {
    const float inRange = Edge == Wrap ? Position : std::clamp(Position, 0.0f, LastPage());
    const float overshoot = std::abs(Position - inRange) * PageSize;
    const float next = Position + Velocity / PageSize * seconds;
    // Beyond an end this is the end page, onto which the snap-back will ease.
    TargetPage = Base::RoundSaturating(inRange);

    const float keptPerSecond = overshoot > 0 ? 0.5f / (4 * overshoot + std::numeric_limits<float>::min()) : 0.5f;
    // Ten units past an end, a frame of 0.02 s takes off 1001 units a second; within the range it
    // takes off one.
    const float friction = (ExtraLinearDecayPerUnitOutOfRange * overshoot + LinearDecayFactor) * seconds;
    const float speed = std::abs(Velocity) * std::pow(keptPerSecond, seconds) - friction;
    Velocity = speed > 0 ? std::copysign(speed, Velocity) : 0;
    OnSnapBack = speed <= 0 && overshoot > 0;

    // With a half-life of one second, a speed v would still carry it v / ln 2.
    return {next, overshoot > 0 || speed / std::numbers::ln2_v<float> > tolerance};
}

}  // namespace Zarel::Ui
